// The VLine page generator: the cards' HTML, the events shown, the listening document and
// the reading text, and the script's data as the page's script reads them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import vm from 'node:vm';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { modeleVide } from '../../web/src/moteur/jtl/document.js';
import { genererHtm, carteHtml } from '../../web/src/moteur/jtl/page.js';
import { tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());

const ev = (date, label, image = null, son = null) => ({ date, label, image, son, ordre: 0 });

function page(modif) {
  const m = modeleVide();
  modif(m);
  return genererHtm(m);
}

// The timeline script's data, evaluated as the browser would.
function donnees(html) {
  const debut = html.indexOf('var Cartes = ');
  const fin = html.indexOf('var Ordre = [];');
  const ctx = {};
  vm.runInNewContext(html.slice(debut, fin), ctx);
  return JSON.parse(JSON.stringify(ctx));
}

test('a card: picture with its alternative text, text with line breaks, sound link', () => {
  const cas = [
    [ev('1969', 'Pas'), '<span class="TlLabel">Pas</span>'],
    [ev('1969', 'Un\ndeux', 'a.png'), '<img src="images/a.png" alt="Un\ndeux"><span class="TlLabel">Un<br />deux</span>'],
    [ev('1969', '', 'a.png'), '<img src="images/a.png" alt="1969"><span class="TlLabel"></span>'],
    [ev('1969', 'Pas', null, 'b.mp3'),
      '<span class="TlLabel">Pas <a href="javascript:void(0);" onclick="play(\'sounds/b.mp3\');">&#9658;</a></span>'],
    [ev('"1"', '<i>x</i> & y', 'l"a<b>.png'),
      '<img src="images/l&quot;a&lt;b&gt;.png" alt="&lt;i&gt;x&lt;/i&gt; &amp; y"><span class="TlLabel"><i>x</i> & y</span>'],
    [ev('1', 'x', '', ''), '<span class="TlLabel">x</span>'],
  ];
  for (const [e, attendu] of cas) assert.equal(carteHtml(e), attendu, JSON.stringify(e));
});

// "Ranger les sons et les images insérés à côté de la page" records the files with folder "":
// the card then cites them beside the page, where the host copies them.
test('a card cites its picture and sound in the folder the media list records', () => {
  const e = ev('1789', 'Bastille', 'bastille.png', 'cri.mp3');
  const cas = [
    [[], 'images/bastille.png', 'sounds/cri.mp3'],
    [[{ nom: 'bastille.png', dossier: '' }, { nom: 'cri.mp3', dossier: '' }], 'bastille.png', 'cri.mp3'],
    [[{ nom: 'bastille.png', dossier: 'images' }, { nom: 'cri.mp3', dossier: 'sounds' }], 'images/bastille.png', 'sounds/cri.mp3'],
    [[{ nom: 'cri.mp3' }], 'images/bastille.png', 'sounds/cri.mp3'],
    [[{ nom: 'autre.png', dossier: '' }], 'images/bastille.png', 'sounds/cri.mp3'],
    // Both records (the setting changed between two picks): the folder the kind uses wins.
    [[{ nom: 'bastille.png', dossier: '' }, { nom: 'bastille.png', dossier: 'images' }], 'images/bastille.png', 'sounds/cri.mp3'],
  ];
  for (const [medias, image, son] of cas) {
    const html = carteHtml(e, medias);
    assert.equal(/<img src="([^"]*)"/.exec(html)[1], image, JSON.stringify(medias));
    assert.equal(/play\('([^']*)'\)/.exec(html)[1], son, JSON.stringify(medias));
  }
  const d = donnees(page((m) => {
    m.evenements = [e];
    m.medias = [{ nom: 'bastille.png', dossier: '', source: '/x/bastille.png' }];
  }));
  assert.match(d.Cartes[0], /<img src="bastille.png"/);
});

test('a sound named with a quote plays that file when its link is clicked', () => {
  const html = carteHtml(ev('1', 'x', null, "l'eau & \"co\".mp3"));
  const attr = /onclick="([^"]*)"/.exec(html)[1];
  // The attribute as the browser decodes it, then run as the click handler.
  const code = attr.replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');
  const joues = [];
  vm.runInNewContext(code, { play: (f) => joues.push(f) });
  assert.deepEqual(joues, ['sounds/l\'eau & "co".mp3']);
});

test('the events shown, their cards and dates, the accepted order, the mode', () => {
  const d = donnees(page((m) => {
    m.format = 'exercice';
    m.evenements = [ev('1492', 'Colomb'), ev('  ', ' \n '), ev('', 'Sans date'), ev('1969', ''), ev('<1900>', '[strong] </script> <!-- x')];
  }));
  assert.deepEqual(d.Dates, ['1492', '', '1969', '&lt;1900&gt;']);
  assert.deepEqual(d.Cartes, [
    '<span class="TlLabel">Colomb</span>',
    '<span class="TlLabel">Sans date</span>',
    '<span class="TlLabel"></span>',
    '<span class="TlLabel">[strong] </script> <!-- x</span>',
  ]);
  assert.deepEqual(d.Ordres, [[0, 1, 2, 3]]);
  assert.equal(d.MelangerAuDepart, true);
  const lecture = donnees(page((m) => {
    m.evenements = [ev('1', 'a')];
  }));
  assert.equal(lecture.MelangerAuDepart, false);
  assert.deepEqual(lecture.Ordres, [[0]]);
});

test('listening on or off, and the reading text never shown with it', () => {
  const cas = [
    // son, lecture on, listening block, reading text, plays
    [{ actif: true, fichier: 'sounds/doc.mp3', ecoutes: '2' }, true, true, false, '2'],
    [{ actif: true, fichier: 'sounds/doc.mp3', ecoutes: 'deux' }, false, true, false, '0'],
    [{ actif: true, fichier: 'sounds/doc.mp3', ecoutes: '-3' }, false, true, false, '0'],
    [{ actif: true, fichier: '', ecoutes: '2' }, true, false, true, null],
    [{ actif: false, fichier: 'sounds/doc.mp3', ecoutes: '2' }, true, false, true, null],
    [{ actif: false, fichier: '', ecoutes: '0' }, false, false, false, null],
  ];
  for (const [son, lecture, bloc, texte, plays] of cas) {
    const html = page((m) => {
      m.evenements = [ev('1', 'a'), ev('2', 'b')];
      m.son = son;
      m.lecture = { actif: lecture, titre: 'Titre', texte: 'Le texte à lire' };
    });
    const nom = JSON.stringify([son, lecture]);
    assert.equal(html.includes('id="COPlayButton"'), bloc, nom);
    assert.equal(html.includes('function COEcouter'), bloc, nom);
    assert.equal(html.includes('Le texte à lire'), texte, nom);
    if (plays !== null) {
      assert.match(html, new RegExp(`var COPlays = ${plays};`), nom);
      assert.match(html, /var COSon = 'sounds\/doc\.mp3';/, nom);
    }
  }
});

test('texts typed by the teacher reach the page as typed', () => {
  const html = page((m) => {
    m.titre = 'Frise [strong]';
    m.evenements = [ev('1', 'a'), ev('2', 'b')];
    m.jtl['guess-correct'] = "C'est [strong] juste";
    m.jtl.instructions = 'Place [inclTimer]les cartes[/inclTimer].';
    m.minuteur = { actif: true, secondes: '90 s' };
  });
  assert.match(html, /<title>Frise \[strong\]<\/title>/);
  assert.match(html, /var GuessCorrect = 'C\\'est \\x5Bstrong\] juste';/);
  assert.match(html, /Place \[inclTimer\]les cartes\[\/inclTimer\]\./);
  assert.match(html, /var Seconds = 90;/);
});

test('the Finish button and its warning follow the section', () => {
  const avec = page((m) => {
    m.evenements = [ev('1', 'a')];
    m.jtl['finish-warning'] = "Pas fini ? L'heure tourne";
  });
  assert.match(avec, /id="FinishButton"/);
  assert.match(avec, /FinishDemande\(FinishRestants\(\), 'Pas fini \? L\\'heure tourne'\)/);
  assert.match(avec, /function FinishTerminer/);
  const sans = page((m) => {
    m.evenements = [ev('1', 'a')];
    m.jtl['include-finish'] = '0';
  });
  assert.doesNotMatch(sans, /id="FinishButton"|function FinishExercise/);
});
