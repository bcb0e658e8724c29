// The VMix worksheet builder: each sentence once, its parts jumbled (never in the right
// order when another exists), the sentence and its accepted versions in the key.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CAS, hasard, versionsDe } from './aides/papier-cas.mjs';
import { printVersions } from '../../web/src/moteur/jmix/papier.js';
import { texteBrut } from '../../web/src/moteur/papier/commun.js';

const cas = (nom) => CAS.jmix.find((c) => c.nom === nom);
const parties = (p) => p.segments.map(texteBrut).filter((s) => s !== '');
// The key's sentence joins the parts as the page does: compared here without its blanks.
const sansBlancs = (t) => t.replace(/\s/g, '');

test('every version: each sentence once, its parts all there in another order, the sentence first in the key', async () => {
  for (const c of CAS.jmix) {
    const m = c.modele();
    const phrases = [m, ...m.phrasesSuivantes].filter((p) => parties(p).length);
    const versions = await versionsDe('jmix', c);
    assert.equal(versions.length, c.n);
    versions.forEach((v, i) => {
      assert.equal(v.title.endsWith(' — B'), i === 1);
      assert.deepEqual(v.items.map((it) => it.number), phrases.map((_, k) => k + 1), c.nom);
      assert.deepEqual(v.items.map((it) => sansBlancs(it.reponses[0])).sort(), phrases.map((p) => sansBlancs(parties(p).join(''))).sort(), c.nom);
      for (const it of v.items) {
        const p = phrases.find((x) => sansBlancs(parties(x).join('')) === sansBlancs(it.reponses[0]));
        const morceaux = it.question.split(' / ');
        assert.deepEqual([...morceaux].sort(), [...parties(p)].sort(), c.nom);
        if (new Set(parties(p)).size > 1) assert.notDeepEqual(morceaux, parties(p), `${c.nom} : la bonne phrase`);
        const autres = p.alternatives.map(texteBrut).filter((a) => a !== '' && a !== it.reponses[0]);
        assert.deepEqual(it.reponses.slice(1), [...new Set(autres)], c.nom);
      }
    });
  }
});

test('the first sentence prints first in version A, whichever sentence the editor shows', () => {
  const m = cas('trois phrases').modele();
  // The editor keeps the sentence on screen outside the model.
  const [a] = printVersions(m, 1, hasard(4));
  assert.deepEqual(a.items.map((it) => it.reponses[0]), ['Le chat dort sur le lit.', 'Il pleut beaucoup.', 'Nous chantons ensemble.']);
  assert.deepEqual(a.items[0].reponses, ['Le chat dort sur le lit.', 'Sur le lit dort le chat.']);
  assert.equal(a.title, 'Phrases');
});

test('repeated parts are still jumbled; a single part or all parts alike print as they are', () => {
  for (let g = 1; g <= 30; g++) {
    const [a] = printVersions(cas('parties répétées').modele(), 1, hasard(g));
    assert.notEqual(a.items[0].question, 'la / la / la / do');
  }
  const [seul] = printVersions({ segments: ['Bonjour'], phrasesSuivantes: [{ segments: ['oui', 'oui'], alternatives: [] }, { segments: [' '], alternatives: [] }] }, 1, hasard(1));
  assert.deepEqual(seul.items.map((it) => it.question), ['Bonjour', 'oui / oui']);
  assert.equal(seul.title, 'Phrases à remettre en ordre');
});

test('the key writes the sentence as the page shows it: closing marks joined, French spacing in a French page, the capital asked for', async () => {
  const { modeleVide } = await import('../../web/src/moteur/jmix/document.js');
  const modele = (langue, segments, majuscule = '0') => {
    const m = modeleVide();
    m.jx['capitalize-first-letter'] = majuscule;
    m.segments = segments;
    return m;
  };
  const N = '\u00A0';
  const cas = [
    ['fr', ['œuvre', ',', 'garçon', ',', 'leçon', ':', 'trois mots français', '.'], '1', `Œuvre, garçon, leçon${N}: trois mots français.`],
    ['fr', ['Le Père Noël', 'apporte', 'des cadeaux', 'aux élèves sages', '!'], '0', `Le Père Noël apporte des cadeaux aux élèves sages${N}!`],
    ['fr', ['«', 'Joyeux Noël', '»', 'disent', 'les enfants', '.'], '0', `«${N}Joyeux Noël${N}» disent les enfants.`],
    ['fr', ['Vraiment ?', 'Oui ; enfin', 'presque', '?'], '0', `Vraiment${N}? Oui${N}; enfin presque${N}?`],
    ['de', ['«', 'Frohe', 'Weihnachten', '»', ',', 'rufen', 'sie', '!'], '1', '«Frohe Weihnachten», rufen sie!'],
    [null, ['what', 'a', 'day', '!'], '1', 'What a day!'],
  ];
  for (const [langue, segments, majuscule, attendu] of cas) {
    const [v] = printVersions(modele(langue, segments, majuscule), 1, hasard(3), { francais: langue === 'fr' });
    assert.equal(v.items[0].reponses[0], attendu, `${langue} ${segments.join(' ')}`);
  }
});
