// Output members of hp: previews, new models and "Créer la page", against the host double.
import { test, describe, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { assemblerHp } from '../../web/src/hote/hp.js';
import { GROUPES } from '../../web/src/hote/groupes.js';
import { creerCanal } from '../../web/src/hote/canal.js';
import {
  installerHote,
  retirerHote,
  rejet,
  brancherFactices,
  debrancherTout,
  fsFactice,
  typesFactices,
} from './aides/hote-factice.js';

afterEach(() => {
  retirerHote();
  debrancherTout();
});

const nouveauHp = () => assemblerHp(GROUPES, { canal: creerCanal(), android: false });

// The player cites a picture of its own, so the cited files must be read from the page as
// written, not from the generator's text.
const PLAYER = `var lecteur = '<img src="images/lecteur.png">';`;
const BALISE = '<script src="player4.js"></script>';

// Every kind generates a page citing its model's files, then the player tag.
function brancherMoteur() {
  const types = typesFactices();
  for (const [cle, e] of Object.entries(types)) {
    e.modeleVide = () => ({ titre: '', type: cle, items: [] });
    e.genererHtm = (m) => `<html><body><h1>${m.titre}</h1><img src="images/a.png">` +
      `<a href="javascript:play('sounds/b.mp3')">b</a><img src="images/a.png">${BALISE}</body></html>`;
  }
  return brancherFactices({ TYPES: types, fs: fsFactice({ '/moteur/templates/player4.js': PLAYER }) });
}

const pageAttendue = (titre) => `<html><body><h1>${titre}</h1><img src="images/a.png">` +
  `<a href="javascript:play('sounds/b.mp3')">b</a><img src="images/a.png"><script>\n${PLAYER}\n</script></body></html>`;

describe('creerPage', () => {
  test('sends exactly the page, the names, the media and the cited files; answers the path', async () => {
    brancherMoteur();
    const hote = installerHote({ ecrire_page: '/p/exo.htm' });
    const modele = {
      titre: 'Leçon',
      medias: [
        { source: '/m/a.mp3', nom: 'a.mp3' },
        { source: '/m/b.png', nom: 'b.png', dossier: 'images', dataUrl: 'data:x', legende: 'pas envoyée' },
        { source: '/m/c.png', nom: 'c.png', dossier: '' },
        { source: '/m/d.mp4', nom: 'd.mp4', dossier: null },
      ],
      jmmImage: { nom: 'x.png', dataUrl: 'data:image/png;base64,QUJD' },
    };
    assert.equal(await nouveauHp().creerPage('jquiz', modele, '/d/cours.v2/exo.jqz'), '/p/exo.htm');
    assert.deepEqual(hote.appels, [
      {
        nom: 'ecrire_page',
        args: {
          html: pageAttendue('Leçon'),
          cheminExercice: '/d/cours.v2/exo.jqz',
          defautNom: 'exo.htm',
          medias: [
            { source: '/m/a.mp3', nom: 'a.mp3', dossier: 'sounds' },
            { source: '/m/b.png', nom: 'b.png', dossier: 'images' },
            { source: '/m/c.png', nom: 'c.png', dossier: '' },
            { source: '/m/d.mp4', nom: 'd.mp4', dossier: 'sounds' },
          ],
          imageJmm: null,  // only the map kind sends its picture
          // The player's script is no part of what the exercise cites: its example names
          // would be reported as missing files.
          relatifs: ['images/a.png', 'sounds/b.mp3'],
        },
      },
    ]);
  });

  test('proposed name and exercise path', async () => {
    const cas = [
      // path given, title, cheminExercice sent, defautNom
      ['C:\\Cours\\exo.jcl', 'T', 'C:\\Cours\\exo.jcl', 'exo.htm'],
      ['/d/sans-extension', 'T', '/d/sans-extension', 'sans-extension.htm'],
      [null, 'Leçon 1: a/b?', null, 'Leçon 1_ a_b_.htm'],
      ['', '  ', null, 'exercice.htm'],
      [undefined, undefined, null, 'exercice.htm'],
    ];
    for (const [chemin, titre, envoye, nom] of cas) {
      brancherMoteur();
      const hote = installerHote({ ecrire_page: '/p/x.htm' });
      await nouveauHp().creerPage('jcloze', { titre }, chemin);
      const [args] = hote.args('ecrire_page');
      assert.equal(args.cheminExercice, envoye, String(chemin));
      assert.equal(args.defautNom, nom, String(chemin));
      assert.deepEqual(args.medias, []);
    }
  });

  test('the map kind sends its picture: the name the first pair cites, the base64 payload', async () => {
    brancherMoteur();
    const hote = installerHote({ ecrire_page: '/p/carte.htm' });
    const hp = nouveauHp();
    const image = { nom: 'brut.png', dataUrl: 'data:image/png;base64,UE5HIQ==' };
    await hp.creerPage('jmm', { titre: 'C', paires: ['plan.png'], jmmImage: image }, '/d/carte.jmt');
    await hp.creerPage('jmm', { titre: 'C', paires: [], jmmImage: image }, '/d/carte.jmt');
    await hp.creerPage('jmm', { titre: 'C', paires: ['plan.png'] }, '/d/carte.jmt');
    await hp.creerPage('jmatch', { titre: 'C', paires: ['plan.png'], jmmImage: image }, '/d/carte.jmt');
    assert.deepEqual(hote.args('ecrire_page').map((a) => a.imageJmm), [
      { nom: 'plan.png', source: 'UE5HIQ==' },
      { nom: 'brut.png', source: 'UE5HIQ==' },
      null,
      null,
    ]);
  });

  test('a cancelled save dialog answers null and sends nothing more', async () => {
    brancherMoteur();
    const hote = installerHote({ ecrire_page: null, copier_moteur_oral: null });
    const oral = { titre: 'O', jsk: { moteur: 'local' } };
    assert.equal(await nouveauHp().creerPage('jspeak', oral, '/d/o.jsk'), null);
    assert.equal(await nouveauHp().creerPage('jquiz', { titre: 'Q' }, '/d/q.jqz'), null);
    assert.deepEqual(hote.noms(), ['ecrire_page', 'ecrire_page']);
  });

  test('oral page: the local recogniser is copied beside it; a failed copy is said, the path still answered', async () => {
    const cas = [
      // kind, model's jsk, answer of copier_moteur_oral, commands expected after ecrire_page
      ['jspeak', { moteur: 'local' }, null, [{ nom: 'copier_moteur_oral', args: { cheminPage: '/p/o.htm' } }]],
      ['jspeak', { moteur: 'adresse' }, null, []],
      ['jspeak', undefined, null, []],
      ['jquiz', { moteur: 'local' }, null, []],
      [
        'jspeak',
        { moteur: 'local' },
        rejet('disque plein'),
        [
          { nom: 'copier_moteur_oral', args: { cheminPage: '/p/o.htm' } },
          {
            nom: 'info',
            args: { texte: 'La page est créée, mais le moteur de reconnaissance n’a pas pu être copié à côté : disque plein' },
          },
        ],
      ],
    ];
    for (const [type, jsk, copie, suite] of cas) {
      brancherMoteur();
      const hote = installerHote({ ecrire_page: '/p/o.htm', copier_moteur_oral: copie, info: null });
      assert.equal(await nouveauHp().creerPage(type, { titre: 'O', jsk }, '/d/o.jsk'), '/p/o.htm');
      assert.deepEqual(hote.appels.slice(1), suite, `${type} ${JSON.stringify(jsk)}`);
    }
  });

  test('the oral message box failing too still answers the path', async () => {
    brancherMoteur();
    installerHote({ ecrire_page: '/p/o.htm', copier_moteur_oral: rejet('x'), info: rejet('hôte absent') });
    assert.equal(await nouveauHp().creerPage('jspeak', { jsk: { moteur: 'local' } }, null), '/p/o.htm');
  });

  test('a refused write fails with the host text; an unknown kind fails before sending', async () => {
    brancherMoteur();
    let hote = installerHote({ ecrire_page: rejet('Permission denied') });
    await assert.rejects(nouveauHp().creerPage('jquiz', { titre: 'Q' }, null), (e) => e === 'Permission denied');
    hote = installerHote({});
    await assert.rejects(nouveauHp().creerPage('jxyz', { titre: 'Q' }, null), /Type d'exercice inconnu : jxyz/);
    assert.deepEqual(hote.appels, []);
  });
});

test('apercuHtml: the generated page with the player inline; modeleVide: the kind’s new model', async () => {
  brancherMoteur();
  const hote = installerHote({});
  const hp = nouveauHp();
  assert.equal(await hp.apercuHtml('jcross', { titre: 'Grille' }), pageAttendue('Grille'));
  assert.deepEqual(await hp.modeleVide('jtl'), { titre: '', type: 'jtl', items: [] });
  // Each call builds a fresh model: editing one never changes the next.
  const a = await hp.modeleVide('jmix');
  a.items.push(1);
  assert.deepEqual((await hp.modeleVide('jmix')).items, []);
  await assert.rejects(hp.apercuHtml('inconnu', {}), /Type d'exercice inconnu : inconnu/);
  await assert.rejects(hp.modeleVide('toString'), /Type d'exercice inconnu : toString/);
  assert.deepEqual(hote.appels, []);
});

test('apercuDeposer: one command with the frame and the page; the host’s address, null or refusal as it is', async () => {
  const hote = installerHote({
    apercu_deposer: ({ cadre, html }) => (html === '' ? null
      : cadre === '../x' ? { rejet: "nom de cadre d'aperçu refusé : ../x" }
        : `velmora://localhost/apercu/vm-2/${cadre}?v=7`),
  });
  const hp = nouveauHp();
  assert.equal(await hp.apercuDeposer('apercu-cadre', '<p>é</p>'), 'velmora://localhost/apercu/vm-2/apercu-cadre?v=7');
  assert.equal(await hp.apercuDeposer('apercu-cadre', ''), null);
  await assert.rejects(hp.apercuDeposer('../x', 'x'), (e) => e === "nom de cadre d'aperçu refusé : ../x");
  assert.deepEqual(hote.args('apercu_deposer'), [
    { cadre: 'apercu-cadre', html: '<p>é</p>' },
    { cadre: 'apercu-cadre', html: '' },
    { cadre: '../x', html: 'x' },
  ]);
});

describe('exporterScorm', () => {
  test('sends the page, the title, the package name, the media, the cited files and the version', async () => {
    brancherMoteur();
    const hote = installerHote({ exporter_scorm: '/p/exo.zip' });
    const modele = { titre: 'Leçon', medias: [{ source: '/m/a.mp3', nom: 'a.mp3' }, { source: '/m/c.png', nom: 'c.png', dossier: '' }] };
    assert.equal(await nouveauHp().exporterScorm('jquiz', modele, '/d/cours.v2/exo.jqz', '2004'), '/p/exo.zip');
    assert.deepEqual(hote.appels, [{
      nom: 'exporter_scorm',
      args: {
        titre: 'Leçon',
        html: pageAttendue('Leçon'),
        cheminExercice: '/d/cours.v2/exo.jqz',
        defautNom: 'exo.zip',
        medias: [{ source: '/m/a.mp3', nom: 'a.mp3', dossier: 'sounds' }, { source: '/m/c.png', nom: 'c.png', dossier: '' }],
        imageJmm: null,
        version: '2004',
        relatifs: ['images/a.png', 'sounds/b.mp3'],
      },
    }]);
  });

  test('title, package name, version and the map picture', async () => {
    const image = { nom: 'brut.png', dataUrl: 'data:image/png;base64,UE5HIQ==' };
    const cas = [
      // kind, model, path, version, titre sent, defautNom, version sent, imageJmm
      ['jquiz', { titre: 'Mon quiz: partie 1' }, null, undefined, 'Mon quiz: partie 1', 'Mon quiz_ partie 1.zip', '1.2', null],
      ['jquiz', {}, '', '', '', 'exercice.zip', '1.2', null],
      ['jquiz', { titre: 7 }, 'C:\\Cours\\exo.jqz', '1.2', '7', 'exo.zip', '1.2', null],
      ['jcloze', { titre: 'Quiz #3' }, undefined, '2004 ', 'Quiz #3', 'Quiz #3.zip', '2004 ', null],
      // The platform's outline shows the title as text.
      ['jquiz', { titre: 'Bac 4F_2020<br><img src="CETis62.png"> &amp; co' }, '/d/bac.jqz', '1.2', 'Bac 4F_2020 & co', 'bac.zip', '1.2', null],
      ['jmm', { titre: 'C', paires: ['plan.png'], jmmImage: image }, '/d/carte.jmt', '2004', 'C', 'carte.zip', '2004',
        { nom: 'plan.png', source: 'UE5HIQ==' }],
    ];
    for (const [type, modele, chemin, version, titre, defautNom, envoyee, imageJmm] of cas) {
      brancherMoteur();
      const hote = installerHote({ exporter_scorm: null });
      assert.equal(await nouveauHp().exporterScorm(type, modele, chemin, version), null);
      const [args] = hote.args('exporter_scorm');
      assert.deepEqual([args.titre, args.defautNom, args.version, args.imageJmm, args.cheminExercice],
        [titre, defautNom, envoyee, imageJmm, chemin ? chemin : null], JSON.stringify(modele));
    }
  });

  test('an unknown kind fails before anything is sent; a host failure passes on', async () => {
    brancherMoteur();
    const hote = installerHote({ exporter_scorm: rejet("Nom refusé dans l'archive : a") });
    await assert.rejects(nouveauHp().exporterScorm('inconnu', {}, null, '1.2'), /Type d'exercice inconnu : inconnu/);
    assert.deepEqual(hote.noms(), []);
    await assert.rejects(nouveauHp().exporterScorm('jquiz', { titre: 'a' }, null, '1.2'), (e) => String(e.message ?? e).includes("Nom refusé dans l'archive : a"));
  });
});

describe('exportPapier', () => {
  test('sends the versions and the options unchanged and answers the host’s answer', async () => {
    const versions = [{ title: 'Quiz', instructions: null, items: [{ kind: 'shortAnswer', number: 1, question: 'Q', reponses: [] }], metadata: { module: 'VQuiz' }, audio: null }];
    const options = { format: 'odt', answerKey: 'separateFile', versions: 1, header: true, fontSize: 'large', dys: true, apercu: false };
    for (const reponse of ['/d/fiche.odt', null]) {
      const hote = installerHote({ export_papier: reponse });
      assert.equal(await nouveauHp().exportPapier(versions, options), reponse);
      assert.deepEqual(hote.appels, [{ nom: 'export_papier', args: { modeles: versions, options, cheminExercice: null } }]);
    }
    // With the exercise's path, whose folder the save dialog opens in.
    for (const [chemin, envoye] of [['/classe/noel.jcl', '/classe/noel.jcl'], ['', null], [undefined, null]]) {
      const hote = installerHote({ export_papier: null });
      await nouveauHp().exportPapier(versions, options, chemin);
      assert.deepEqual(hote.appels[0].args.cheminExercice, envoye);
    }
  });

  test('a host failure passes on with its text', async () => {
    installerHote({ export_papier: rejet('missing field `title`') });
    await assert.rejects(nouveauHp().exportPapier([{}], {}), (e) => String(e.message ?? e).includes('missing field `title`'));
  });
});
