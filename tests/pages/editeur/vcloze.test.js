// The VCloze editor page in headless Chromium, on the built scripts and a host double whose
// files are real .jcl files (the kind's own reader and writer, bundled for the page).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { appels, attendreQue, genreDocument, lancerNavigateur, ouvrirEditeur, sansChromium } from './outils.mjs';

let navigateur;
let genre;
before(async () => {
  if (sansChromium) return;
  genre = await genreDocument('web/src/moteur/jcloze/document.js', 'lireJcl', 'ecrireJcl');
  navigateur = await lancerNavigateur();
});
after(async () => { await navigateur?.close(); });

const FICHIER = `<?xml version="1.0"?><hotpot-jcloze-file><data><title>Chat</title><gap-fill>The cat <question-record><question></question><answer><text>is</text></answer><answer><text>are</text></answer><clue>verbe</clue></question-record> on the mat, <question-record><question></question><answer><text>of</text></answer></question-record> ok.</gap-fill></data></hotpot-jcloze-file>
<!-- variante-affichage: inconnu -->
<!-- vcloze-mots-en-trop: 2 -->`;

function ouvrir() {
  return ouvrirEditeur(navigateur, {
    fichierPage: 'editeur-jcloze.html',
    scripts: [genre],
    requete: '?f=' + encodeURIComponent('/classe/chat.jcl'),
    avant: (f) => { window.__hoteDepart = { fichiers: { '/classe/chat.jcl': f } }; },
    arg: FICHIER,
  });
}

const texte = (page) => page.evaluate(() => [M.texte, document.getElementById('texte').value]);
const selectionner = (page, debut, fin) => page.evaluate(([d, f]) => {
  const t = document.getElementById('texte');
  t.focus();
  t.setSelectionRange(d, f);
}, [debut, fin]);

describe('VCloze editor', { skip: sansChromium }, () => {
  test('a text of 3,000 gaps draws the table rows near the view; a row scrolled to rewrites its own gap', async () => {
    const page = await ouvrir();
    await page.evaluate(() => {
      const t = document.getElementById('texte');
      t.value = Array.from({ length: 3000 }, (_, i) => `Phrase ${i + 1} [[mot${i}]].`).join(' ');
      t.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await attendreQue(page, () => /^3000 trou/.test(document.getElementById('etat').textContent), 'trous lus');
    const dessines = () => page.evaluate(() => [...document.querySelectorAll('#trous tbody tr[data-i]')].map((r) => Number(r.dataset.i)));
    let ix = await dessines();
    assert.ok(ix.length > 5 && ix.length < 200 && ix[0] === 0, ix.join(' '));
    await page.evaluate(() => document.querySelector('#trous tbody tr:last-child').scrollIntoView({ block: 'end' }));
    await attendreQue(page, () => !!document.querySelector('[aria-label="Réponses acceptées, trou 3000"]'), 'bas du tableau');
    ix = await dessines();
    assert.ok(ix.length < 200 && !ix.includes(0), ix.join(' '));
    await page.locator('[aria-label="Réponses acceptées, trou 3000"]').fill('fin|end');
    assert.ok((await texte(page))[0].endsWith('Phrase 3000 [[fin|end]].'));
    assert.ok((await texte(page))[0].startsWith('Phrase 1 [[mot0]]. Phrase 2 [[mot1]].'));
    assert.deepEqual(page.erreurs, []);
  });

  test('undo and redo restore the text, the gap rows and the status, and keep the cursor in a field they leave alone', async () => {
    const page = await ouvrir();
    await page.evaluate(() => {
      const t = document.getElementById('texte');
      t.value = Array.from({ length: 300 }, (_, i) => `Phrase ${i + 1} [[mot${i}||indice ${i}]].`).join('\n');
      t.dispatchEvent(new Event('input', { bubbles: true }));
      histFixer();
    });
    const vue = () => page.evaluate(() => ({
      modele: JSON.stringify(M),
      texte: document.getElementById('texte').value,
      rangs: [...document.querySelectorAll('#trous tr[data-i]')].map((r) => [r.dataset.i, r.textContent,
        ...[...r.querySelectorAll('input')].flatMap((e) => [e.value, e.getAttribute('aria-label'), e.dataset.trou])]),
      vide: document.querySelector('#trous .vide-jc')?.textContent ?? null,
      // The status line after an undo reads "Annulé — " and the status itself.
      statut: document.getElementById('etat').textContent.replace(/^(Annulé|Rétabli) — /, '').replace(/ — \/classe\/chat\.jcl$/, ''),
    }));
    // Which rows a long table draws depends on its scrolling: the rows drawn in both are compared,
    // each in its place, and a table drawn has its rows in order.
    const communs = (a, b, message) => {
      const ordre = a.map((r) => Number(r[0]));
      assert.deepEqual(ordre, [...ordre].sort((x, y) => x - y), message);
      const autres = new Map(b.map((r) => [r[0], r]));
      const lesDeux = a.filter((r) => autres.has(r[0]));
      assert.equal(lesDeux.length >= Math.min(10, a.length, b.length), true, message);
      assert.equal(a.length === 0, b.length === 0, message);
      assert.deepEqual(lesDeux, lesDeux.map((r) => autres.get(r[0])), message);
    };
    const etats = [await vue()];
    const pas = async (faire) => {
      await faire();
      await page.evaluate(() => histFixer());
      etats.push(await vue());
    };
    await pas(() => page.fill('[aria-label="Réponses acceptées, trou 2"]', 'mot1|autre'));
    await pas(() => page.fill('[aria-label="Indice, trou 3"]', ''));
    await pas(async () => { await selectionner(page, 12, 12); await page.click('#b-retirer'); });
    await pas(() => page.fill('#texte', 'Plus que [[deux]] [[trous]].'));
    await pas(() => page.fill('#texte', 'Aucun trou.'));
    assert.equal(new Set(etats.map((e) => e.modele)).size, etats.length);
    assert.deepEqual(etats.map((e) => e.rangs.length > 20), [true, true, true, true, false, false]);
    for (const [sens, ordre] of [['annuler', [4, 3, 2, 1, 0]], ['retablir', [1, 2, 3, 4, 5]]]) {
      for (const i of ordre) {
        await page.evaluate((f) => window[f](), sens);
        const obtenu = await vue();
        assert.ok(obtenu.modele === etats[i].modele && obtenu.texte === etats[i].texte, `${sens} → ${i}`);
        assert.deepEqual([obtenu.vide, obtenu.statut], [etats[i].vide, etats[i].statut], `${sens} → ${i}`);
        communs(obtenu.rangs, etats[i].rangs, `${sens} → ${i}`);
        // The rows updated in place are those a drawing from nothing gives.
        await page.evaluate(() => { document.getElementById('trous').replaceChildren(); dessiner(); });
        const neuve = await vue();
        assert.deepEqual([neuve.modele === obtenu.modele, neuve.texte === obtenu.texte, neuve.vide], [true, true, obtenu.vide]);
        communs(neuve.rangs, obtenu.rangs, `${sens} → ${i}: drawn as from nothing`);
      }
    }
    // An undo that leaves the gap table alone leaves the cursor where it was in its field.
    await page.evaluate(() => { annuler(); annuler(); annuler(); annuler(); });
    await page.locator('#titre').fill('Nouveau titre');
    await page.evaluate(() => histFixer());
    const champ = page.locator('[aria-label="Indice, trou 5"]');
    await champ.focus();
    await page.evaluate(() => {
      document.activeElement.setSelectionRange(2, 4);
      document.activeElement.marque = 1;
      annuler();
    });
    assert.deepEqual(await page.evaluate(() => {
      const f = document.activeElement;
      return [f.getAttribute('aria-label'), f.marque, f.selectionStart, f.selectionEnd, M.titre];
    }), ['Indice, trou 5', 1, 2, 4, 'Chat']);
    assert.deepEqual(page.erreurs, []);
  });

  test('an unknown format shows as standard; table, status and help line', async () => {
    const page = await ouvrir();
    assert.equal(await page.inputValue('#format'), 'standard');
    assert.equal(await page.evaluate(() => M.format), 'standard');
    assert.match(await page.textContent('#aide-format'), /^Texte à trous classique/);
    assert.equal(await page.locator('#trous tbody tr').count(), 2);
    assert.match(await page.textContent('#etat'), /^2 trou\(s\)/);
    assert.equal(await page.inputValue('[aria-label="Réponses acceptées, trou 2"]'), '|of');
    await page.selectOption('#format', 'glisser');
    assert.equal(await page.evaluate(() => [M.format, modifie].join()), 'glisser,true');
    assert.match(await page.textContent('#aide-format'), /^Glisser les mots/);
    // The menu's format items go through the base, which shows the format chosen.
    await page.evaluate(() => { M.format = 'dictee'; apresFormat(); });
    assert.equal(await page.inputValue('#format'), 'dictee');
    assert.equal(page.erreurs.length, 0);
  });

  test('"Créer un trou" with and without a selection, and with "[[" in it', async () => {
    const page = await ouvrir();
    const [avant] = await texte(page);
    await selectionner(page, 3, 3);
    await page.click('#b-trou');
    const infos = await appels(page, 'info');
    assert.equal(infos.at(-1)[1], 'Sélectionnez d\'abord le mot à transformer en trou dans le texte.');
    await selectionner(page, 0, 12);
    await page.click('#b-trou');
    assert.equal((await texte(page))[0], avant);
    const debut = avant.indexOf('mat');
    await selectionner(page, debut, debut + 3);
    await page.click('#b-trou');
    assert.deepEqual(await texte(page), Array(2).fill(avant.replace('mat,', '[[mat]],')));
    assert.deepEqual(await page.evaluate(() => { const t = document.getElementById('texte'); return [t.value.slice(t.selectionStart, t.selectionEnd), document.activeElement.id]; }), ['mat', 'texte']);
    assert.equal(await page.locator('#trous tbody tr').count(), 3);
    assert.equal(await page.evaluate(() => modifie), true);
  });

  test('"Retirer le trou": the first alternative stays; an extra word leaves nothing', async () => {
    const page = await ouvrir();
    const [avant] = await texte(page);
    await selectionner(page, avant.indexOf('is|'), avant.indexOf('is|'));
    await page.click('#b-retirer');
    const [apres] = await texte(page);
    assert.equal(apres, avant.replace('[[is|are||verbe]]', 'is'));
    await selectionner(page, apres.indexOf('[[|of]]'), apres.indexOf('[[|of]]'));
    await page.click('#b-retirer');
    assert.equal((await texte(page))[0], 'The cat is on the mat,  ok.');
    await selectionner(page, 1, 1);
    await page.click('#b-retirer');
    assert.equal((await appels(page, 'info')).at(-1)[1], 'Placez le curseur dans un trou [[...]] pour le retirer.');
  });

  test('a table edit rewrites only its gap; an emptied clue drops "||"', async () => {
    const page = await ouvrir();
    await page.fill('[aria-label="Indice, trou 1"]', '');
    assert.equal((await texte(page))[0], 'The cat [[is|are]] on the mat, [[|of]] ok.');
    await page.fill('[aria-label="Réponses acceptées, trou 2"]', 'of|off');
    await page.fill('[aria-label="Indice, trou 2"]', 'deux');
    assert.deepEqual(await texte(page), Array(2).fill('The cat [[is|are]] on the mat, [[of|off||deux]] ok.'));
    // The table is not rebuilt under the teacher's cursor.
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Indice, trou 2');
  });

  test('typing in a gap\'s field leaves the text box\'s selection on the same words, and the text box is no flex item', async () => {
    const page = await ouvrir();
    const choisi = () => page.evaluate(() => {
      const t = document.getElementById('texte');
      return t.value.slice(t.selectionStart, t.selectionEnd);
    });
    const debut = (await texte(page))[0].indexOf('mat');
    await selectionner(page, debut, debut + 3);
    const cas = [
      // Before the selection the text grows and shrinks; after it, the selection stays put.
      ['Réponses acceptées, trou 1', 'is|are|am', 'The cat [[is|are|am||verbe]] on the mat, [[|of]] ok.'],
      ['Réponses acceptées, trou 1', 'x', 'The cat [[x||verbe]] on the mat, [[|of]] ok.'],
      ['Indice, trou 2', 'deux', 'The cat [[x||verbe]] on the mat, [[|of||deux]] ok.'],
    ];
    for (const [champ, valeur, attendu] of cas) {
      await page.locator(`[aria-label="${champ}"]`).fill(valeur);
      assert.deepEqual(await texte(page), [attendu, attendu], champ);
      assert.equal(await choisi(), 'mat', champ);
    }
    // A text box laid out as a flex or grid item lays out its container again at every key.
    assert.deepEqual(await page.evaluate(() => getComputedStyle(document.getElementById('texte').parentElement).display), 'block');
    assert.deepEqual(page.erreurs, []);
  });

  test('the text box gives back any text exactly, as a text area does, and its lines hold that text', async () => {
    const page = await ouvrir();
    const valeurs = ['', 'a', '\n', '\n\n', 'a\n', '\na', 'a\n\n\nb', '\tTab\tau milieu\t', '  devant', 'derrière  ', ' \n \n ',
      'Un [[trou|autre||indice]] et [[deux]]', '[[', 'Élève, œuf, ça, naïf', '😀 émoji, e\u0301, 👩‍👩‍👧', 'a\r\nb\rc', 'x'.repeat(5000)];
    const obtenus = await page.evaluate((vs) => {
      const zone = document.getElementById('texte');
      const aire = document.createElement('textarea');
      document.body.append(aire);
      return vs.map((v) => {
        zone.value = v;
        aire.value = v;
        const lu = zone.value;
        // An input event makes the box read its lines back from the page.
        zone.dispatchEvent(new Event('input', { bubbles: true }));
        return [lu, zone.value, aire.value, zone.textLength];
      });
    }, valeurs);
    for (const [i, [lu, relu, aire, n]] of obtenus.entries()) {
      assert.deepEqual([lu, relu, n], [aire, aire, aire.length], JSON.stringify(valeurs[i]));
    }
    assert.deepEqual(page.erreurs, []);
  });

  test('what the browser leaves in the text box after an edit is read as plain text, and written back as lines', async () => {
    const page = await ouvrir();
    // [content left in the box, the text read, the caret's node (as text) and place in it, the caret read]
    const CAS = [
      ['<div>ab<br></div><div>cd</div>', 'ab\ncd', 'cd', 1, 4],
      ['<div>a</div>au bord<div>b</div>', 'a\nau bord\nb', 'au bord', 3, 5],
      ['<div>x<b>gras</b>y</div><div><br></div>', 'xgrasy\n', 'gras', 2, 3],
      ['<div><div>dedans</div></div><div></div>', 'dedans\n', 'dedans', 6, 6],
      ['<div>a\nb</div><div>c</div>', 'a\nb\nc', 'c', 1, 5],
      ['<div>un</div><div>deux</div><div>trois</div>', 'un\ndeux\ntrois', 'trois', 0, 8],
      ['<div>a<br>b<br></div><div>[[c]]</div>', 'a\nb\n[[c]]', '[[c]]', 2, 6],
      ['<div>Élève 😀</div><span>et</span>', 'Élève 😀\net', 'Élève 😀', 8, 8],
      ['<div><div>a</div><div></div></div><div>b</div>', 'a\n\nb', 'b', 1, 4],
    ];
    const lus = await page.evaluate((cas) => cas.map(([html, , noeud, place]) => {
      const zone = document.getElementById('texte');
      zone.focus();
      zone.innerHTML = html;
      const w = document.createTreeWalker(zone, NodeFilter.SHOW_TEXT);
      for (let n; (n = w.nextNode());) if (n.data === noeud) getSelection().collapse(n, place);
      zone.dispatchEvent(new InputEvent('input', { bubbles: true }));
      const propre = [...zone.childNodes].every((b) => b.nodeName === 'DIV' && b.childNodes.length === 1
        && ((b.firstChild.nodeType === 3 && !b.firstChild.data.includes('\n')) || b.firstChild.nodeName === 'BR'));
      return [zone.value, zone.selectionStart, zone.selectionEnd, propre, M.texte === zone.value];
    }), CAS);
    for (const [i, [html, texte, , , curseur]] of CAS.entries()) assert.deepEqual(lus[i], [texte, curseur, curseur, true, true], html);
    assert.deepEqual(page.erreurs, []);
  });

  test('the text box answers the text area\'s calls as a text area does, focused or not', async () => {
    const page = await ouvrir();
    const APPELS = [
      ['value', 'Une ligne\n\nDeux [[mots]]\tfin  '],
      ['setSelectionRange', 3, 8],
      ['setSelectionRange', 8, 3],
      ['setSelectionRange', 5, 999],
      ['setSelectionRange', -1, 2],
      ['setSelectionRange', 2, 6, 'backward'],
      ['setRangeText', 'X', 2, 4, 'select'],
      ['setRangeText', '', 0, 1, 'start'],
      ['setRangeText', 'deux\nlignes', 5, 12, 'end'],
      ['setSelectionRange', 4, 10],
      ['setRangeText', 'ab', 1, 3, 'preserve'],
      ['setRangeText', 'avant', 0, 0],
      ['setRangeText', 'dedans', 9, 12],
      ['setRangeText', 'à la fin', 500, 600, 'preserve'],
      ['setRangeText', 'Z'],
      ['setRangeText', 'x', 5, 2],
      ['select'],
      ['selectionStart', 4],
      ['selectionEnd', 2],
      ['value', null],
      ['setSelectionRange', 1, 1],
      ['value', 'Autre\ntexte 😀'],
      ['setSelectionRange', 6, 12],
      ['setRangeText', '\n'],
    ];
    for (const focus of [true, false]) {
      const lignes = await page.evaluate(([appels, focus]) => {
        const zone = document.getElementById('texte');
        const aire = document.createElement('textarea');
        const ailleurs = document.getElementById('titre');
        document.body.append(aire);
        const un = (e, [nom, ...args]) => {
          if (focus) e.focus(); else ailleurs.focus();
          try {
            if (nom === 'value') e.value = args[0] ?? e.value;
            else if (nom === 'selectionStart' || nom === 'selectionEnd') e[nom] = args[0];
            else e[nom](...args);
          } catch (x) {
            return x.name;
          }
          return [e.value, e.selectionStart, e.selectionEnd, e.selectionDirection === 'backward'];
        };
        return appels.map((a) => [un(zone, a), un(aire, a)]);
      }, [APPELS, focus]);
      for (const [i, [zone, aire]] of lignes.entries()) assert.deepEqual(zone, aire, `${focus ? 'focused' : 'not focused'}: ${JSON.stringify(APPELS[i])}`);
      assert.equal(lignes.at(-1)[1][0], 'Autre\n\n😀');
    }
    // The selection set while the box had no focus is the one it shows when it takes the focus.
    assert.deepEqual(await page.evaluate(() => {
      const zone = document.getElementById('texte');
      zone.value = 'abc\ndef';
      document.getElementById('titre').focus();
      zone.setSelectionRange(5, 6);
      zone.focus();
      return [String(getSelection()), document.activeElement.id, zone.selectionStart, zone.selectionEnd];
    }), ['e', 'texte', 5, 6]);
    assert.deepEqual(page.erreurs, []);
  });

  test('keys typed in the text box edit it as they edit a text area', async () => {
    const page = await ouvrir();
    const ETAPES = [
      ['type', 'Bonjour'], ['press', 'Enter'], ['press', 'Enter'], ['type', 'le [[chat]]'], ['press', 'ArrowUp'],
      ['press', 'Backspace'], ['press', 'Shift+Enter'], ['type', 'é😀'], ['press', 'Backspace'], ['press', 'Home'],
      ['press', 'Shift+End'], ['press', 'Delete'], ['press', 'Delete'], ['press', 'ArrowDown'], ['press', 'End'],
      ['press', 'Control+Backspace'], ['press', 'Control+Home'], ['press', 'Shift+ArrowDown'], ['press', 'Shift+ArrowRight'],
      ['type', 'X'], ['texte', 'a\nb\n'], ['press', 'ArrowLeft'], ['texte', '\t'], ['press', 'Control+a'], ['press', 'Backspace'],
      ['type', 'fin'],
    ];
    const etat = (id) => page.evaluate((i) => {
      const e = document.getElementById(i);
      return [e.value, e.selectionStart, e.selectionEnd];
    }, id);
    const suivre = async (id) => {
      const vus = [];
      await page.evaluate((i) => {
        const e = document.getElementById(i);
        e.value = 'Texte\n\n  de départ';
        e.focus();
        e.setSelectionRange(5, 5);
      }, id);
      for (const [quoi, quelle] of ETAPES) {
        // The host's paste types its text as the browser types a key.
        if (quoi === 'texte') await page.evaluate((t) => document.execCommand('insertText', false, t), quelle);
        else await page.keyboard[quoi](quelle);
        vus.push(await etat(id));
      }
      return vus;
    };
    await page.evaluate(() => {
      const aire = document.createElement('textarea');
      aire.id = 'aire';
      aire.style.cssText = 'width: 600px; height: 200px';
      document.body.prepend(aire);
    });
    const aire = await suivre('aire');
    const zone = await suivre('texte');
    for (const [i, e] of ETAPES.entries()) assert.deepEqual(zone[i], aire[i], `${i}: ${JSON.stringify(e)}`);
    // The page's model follows the box.
    assert.equal(await page.evaluate(() => M.texte), zone.at(-1)[0]);
    assert.deepEqual(page.erreurs, []);
  });

  test('the text box is a text box to the keyboard, screen readers and the inserts', async () => {
    const page = await ouvrir();
    const zone = page.locator('#texte');
    assert.deepEqual(await zone.evaluate((e) => [e.getAttribute('role'), e.getAttribute('aria-multiline'), e.getAttribute('contenteditable'),
      e.spellcheck, e.getAttribute('aria-label')]),
    ['textbox', 'true', 'plaintext-only', false, 'Texte de l\'exercice (les trous s\'écrivent [[réponse]])']);
    // Reached with Tab from the gap button before it, its caret where it was left.
    await page.evaluate(() => {
      const t = document.getElementById('texte');
      t.setSelectionRange(4, 4);
      document.getElementById('b-retirer').focus();
    });
    await page.keyboard.press('Tab');
    await attendreQue(page, () => document.activeElement.id === 'texte', 'focus');
    await page.clock.runFor(10);
    await page.keyboard.type('#');
    assert.equal(await page.evaluate(() => M.texte.slice(0, 8)), 'The #cat');
    // A sound inserted at the caret, the caret after it.
    await page.evaluate(() => {
      window.__hote.reponses.sonChoisir = [{ nom: 'chat.mp3', source: '/s/chat.mp3' }];
      document.getElementById('texte').setSelectionRange(4, 4);
      window.__vmMenu('inserer', 'son');
    });
    await attendreQue(page, () => M.texte.includes('chat.mp3'), 'son inséré');
    const son = '<a href="javascript:void(0);" onclick="play(\'sounds/chat.mp3\');">&#9658;</a>';
    assert.deepEqual(await page.evaluate(() => {
      const t = document.getElementById('texte');
      return [M.texte.slice(0, 200), t.value === M.texte, t.selectionStart, t.selectionEnd, document.activeElement.id];
    }), [('The ' + son + '#cat [[is|are||verbe]] on the mat, [[|of]] ok.').slice(0, 200), true, 4 + son.length, 4 + son.length, 'texte']);
    assert.equal(await page.locator('#trous tbody tr').count(), 2);
    assert.deepEqual(page.erreurs, []);
  });

  test('warnings before the page: no gap, gaps without answer', async () => {
    const page = await ouvrir();
    const cas = [
      ['Pas de trou.', 'Le texte ne contient aucun trou. Créer la page quand même ?'],
      ['A [[||seul indice]] B [[ | ]] C [[x]]', '2 trou(s) sans réponse. Créer la page quand même ?'],
      ['A [[x]]', null],
    ];
    for (const [t, attendu] of cas) {
      const r = await page.evaluate((x) => { M.texte = x; return verifierAvantCreer(); }, t);
      assert.equal(r, attendu, t);
    }
  });

  test('saving writes the text back with the feedback-free gaps and the format', async () => {
    const page = await ouvrir();
    await page.selectOption('#format', 'choix');
    await page.evaluate(() => document.getElementById('t-enreg').click());
    await attendreQue(page, () => modifie === false, 'enregistré');
    const ecrit = await page.evaluate(() => window.__hote.fichiers['/classe/chat.jcl']);
    assert.match(ecrit, /<!-- variante-affichage: choix -->\n<!-- vcloze-mots-en-trop: 2 -->/);
  });
});
