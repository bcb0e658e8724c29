// The assistant dialog's rules: the counts read from its fields, the prompt the teacher edited,
// the remembered requests and the names of a series' files.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  SEP_PROMPT, nombreDemande, nombreSerie, lireDemande, memoriser, libelleHistorique, promptEnvoye, nomDeBase, cibleDe,
  estimation,
} from '../../web/src/editeur/ia/demande.js';

test('the count of items: default 10, held within 2 to 30; the series within 1 to 5', () => {
  const nombres = [['', 10], ['abc', 10], ['0', 10], ['-3', 10], ['-40', 10], ['1', 2], ['2', 2], ['7.9', 7], ['12 questions', 12],
    ['30', 30], ['50', 30]];
  for (const [texte, n] of nombres) assert.equal(nombreDemande(texte), n, texte);
  const series = [['', 1], ['0', 1], ['x', 1], ['-2', 1], ['1', 1], ['3', 3], ['5', 5], ['9', 5]];
  for (const [texte, n] of series) assert.equal(nombreSerie(texte), n, texte);
});

test('the request is read trimmed, dated in UTC, and remembered without its source text', () => {
  const d = lireDemande({ module: 'jquiz', niveau: '5e', theme: '  Animals ', texte: '\n Un texte. ', nombre: '-1', langue: 'en',
    maintenant: new Date('2026-03-04T23:30:00-05:00') });
  assert.deepEqual(d, { module: 'jquiz', niveau: '5e', theme: 'Animals', texte: 'Un texte.', nombre: 10, date: '2026-03-05', langue: 'en' });
  const anciens = Array.from({ length: 10 }, (_, i) => ({ theme: `t${i}` }));
  const h = memoriser(anciens, { ...d, serie: [2, 3] });
  assert.equal(h.length, 10);
  assert.deepEqual(h[0], { ...d, texte: '' });
  assert.deepEqual(h.slice(1).map((x) => x.theme), ['t0', 't1', 't2', 't3', 't4', 't5', 't6', 't7', 't8']);
  assert.deepEqual(memoriser(undefined, d), [{ ...d, texte: '' }]);
  assert.equal(libelleHistorique({ date: '2026-03-05', niveau: '5e', theme: 'x'.repeat(50), nombre: 8 }),
    `2026-03-05 · 5e · ${'x'.repeat(40)} · 8`);
  assert.equal(libelleHistorique({ theme: 'seul' }), ' ·  · seul · ');
});

test('an edited prompt: with the separator both parts, without it the user part only', () => {
  const fait = { systeme: 'SYS', utilisateur: 'USER' };
  const cas = [
    ['rien', false, fait],
    [`  Mon système ${SEP_PROMPT} Ma demande\n`, true, { systeme: 'Mon système', utilisateur: 'Ma demande' }],
    [`A${SEP_PROMPT}B${SEP_PROMPT}C`, true, { systeme: 'A', utilisateur: `B${SEP_PROMPT}C`.trim() }],
    ['  Seulement ma demande  ', true, { systeme: 'SYS', utilisateur: 'Seulement ma demande' }],
    ['A\n---\nB', true, { systeme: 'SYS', utilisateur: 'A\n---\nB' }],
  ];
  for (const [texte, modifie, attendu] of cas) assert.deepEqual(promptEnvoye(fait, texte, modifie), attendu, texte);
});

test('series files: names from the titles, and the target beside the open document', () => {
  const noms = [
    ['Present perfect (1/3)', 'Present-perfect-1-3'],
    ['Été à Noël : les fêtes (2/5)', 'Ete-a-Noel-les-fetes-2-5'],
    ['¿Qué? (1/2)', 'Que-1-2'],
    ['日本 (1/2)', '1-2'],
    ['!!!', 'exercice'],
    ['x'.repeat(70), 'x'.repeat(50)],
  ];
  for (const [titre, nom] of noms) assert.equal(nomDeBase(titre), nom, titre);
  assert.deepEqual(cibleDe('/home/prof/Anglais 4e/quiz.v2.jqz'), { dossier: '/home/prof/Anglais 4e', sep: '/', ext: 'jqz' });
  assert.deepEqual(cibleDe('C:\\Cours\\quiz.jqz'), { dossier: 'C:\\Cours', sep: '\\', ext: 'jqz' });
  assert.equal(cibleDe(null), null);
  assert.deepEqual(estimation({ systeme: 'x'.repeat(1000), utilisateur: 'y'.repeat(202) }, 10, 3), { envoyes: 3 * 301, recus: 2400 });
});
