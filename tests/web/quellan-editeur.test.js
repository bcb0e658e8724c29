// The unit editor's rules: which settings fields are enabled, what a tracking or language
// choice changes, the checks before a build and the report lines.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import vm from 'node:vm';
import {
  champsActifs, choisirSuivi, choisirLangue, langueAffichee, problemes, ligneAvertissement, trierAvertissements, texteRapport,
} from '../../web/src/editeurs/quellan/regles.js';
import { TEXTES } from '../../web/src/moteur/masher/modele.js';
import { T } from './aides/hote-factice.js';

// The page's own script, run as the page runs it.
const contexte = {};
vm.runInNewContext(fs.readFileSync(new URL('../../web/quellan-textes.js', import.meta.url), 'utf8') + ';this.T=TEXTES_ELEVES;', contexte);
const TEXTES_ELEVES = JSON.parse(JSON.stringify(contexte.T));  // plain objects of this realm

test('enabled fields follow the contents page, the tracking and the sending', () => {
  const tous = (v) => ({ nomSommaire: v, suivi: v, codeEnseignant: v, essais: v, commencer: v, envoiNotes: v, adresse: v });
  const cas = [
    [{ sommaire: true, suivi: 'notes', envoiNotes: true }, tous(true)],
    [{ sommaire: true, suivi: 'notes', envoiNotes: false }, { ...tous(true), adresse: false }],
    [{ sommaire: true, suivi: 'fait', envoiNotes: true }, { ...tous(true), essais: false }],
    [{ sommaire: true, suivi: '', envoiNotes: true }, { ...tous(true), codeEnseignant: false, essais: false, envoiNotes: false, adresse: false }],
    // No contents page: every tracking and sending field off, whatever the values.
    [{ sommaire: false, suivi: 'notes', envoiNotes: true }, tous(false)],
  ];
  for (const [options, attendu] of cas) assert.deepEqual(champsActifs(options), attendu, JSON.stringify(options));
});

test('tracking choices reset attempts and sending; unticking the contents page keeps the values', () => {
  const cas = [
    ['fait', { suivi: 'fait', essais: 'illimites', envoiNotes: true }],
    ['', { suivi: '', essais: 'illimites', envoiNotes: false }],
    ['notes', { suivi: 'notes', essais: 'un', envoiNotes: true }],
  ];
  for (const [choix, attendu] of cas) {
    const o = { suivi: 'notes', essais: 'un', envoiNotes: true };
    choisirSuivi(o, choix);
    assert.deepEqual(o, attendu, choix);
  }
  const o = { sommaire: false, suivi: 'notes', essais: 'un', envoiNotes: true };
  champsActifs(o);
  assert.deepEqual(o, { sommaire: false, suivi: 'notes', essais: 'un', envoiNotes: true });
});

test('a pupil language overwrites the messages by hand; a later edit keeps its code', () => {
  assert.deepEqual(Object.keys(TEXTES_ELEVES), ['en', 'fr', 'de', 'es', 'it', 'nl', 'pt']);
  assert.deepEqual(TEXTES_ELEVES.en.textes, { ...TEXTES });
  for (const [code, l] of Object.entries(TEXTES_ELEVES)) assert.deepEqual(Object.keys(l.textes).sort(), Object.keys(TEXTES).sort(), code);
  const o = { textes: { ...TEXTES, retour: 'Mon sommaire' }, commencer: 'Go', langue: '' };
  assert.equal(choisirLangue(o, 'es', TEXTES_ELEVES), true);
  assert.equal(o.textes.retour, 'Índice');
  assert.equal(o.textes.nonEnvoye, 'Resultados no enviados (¿sin conexión a Internet?)');
  assert.equal(o.commencer, 'Empezar');
  assert.equal(o.langue, 'es');
  // A copy: editing a message later does not change the language table.
  o.textes.retour = 'Volver';
  assert.equal(TEXTES_ELEVES.es.textes.retour, 'Índice');
  assert.equal(o.langue, 'es');
  // The first entry, or an unknown code, changes nothing.
  assert.equal(choisirLangue(o, '', TEXTES_ELEVES), false);
  assert.equal(o.textes.retour, 'Volver');
});

test('a reopened unit shows its pupil language in the list', () => {
  const cas = [
    // the unit's options, the entry shown
    [{ langue: 'fr' }, 'fr'],
    [{ langue: 'de' }, 'de'],
    [{ langue: '' }, ''],
    [{}, ''],
    [null, ''],
    // A code the list does not offer shows the "choose" entry rather than a blank one.
    [{ langue: 'ko' }, ''],
    [{ langue: '__proto__' }, ''],
    [{ langue: 7 }, ''],
  ];
  for (const [options, attendu] of cas) assert.equal(langueAffichee(options, TEXTES_ELEVES), attendu, JSON.stringify(options));
  const o = { textes: {}, langue: '' };
  choisirLangue(o, 'it', TEXTES_ELEVES);
  assert.equal(langueAffichee(o, TEXTES_ELEVES), 'it');
});

test('checks before a build: empty unit, missing exercises by name', () => {
  const u = { exercices: [{ fichier: '/d/a.jqz' }, { fichier: 'C:\\d\\b.jcl' }] };
  assert.equal(problemes({ exercices: [] }, [], T), 'L’unité est vide : ajoutez au moins un exercice.');
  assert.equal(problemes(u, [{ fichier: '/d/a.jqz', existe: true }, { fichier: 'C:\\d\\b.jcl', existe: false }], T),
    'Exercice(s) introuvable(s) : b.jcl. Retirez-les ou remettez les fichiers à leur place.');
  assert.equal(problemes(u, [{ existe: true }, { existe: true }], T), '');
});

test('dry-run warnings: only outside-folder ones stop; the address asks; the others are reported', () => {
  const liste = [
    { fichier: '/x/a.jqz', raison: 'hors-dossier' },
    { fichier: 'D:\\b.jqz', raison: 'autre-disque' },
    { raison: 'adresse-envoi' },
    { fichier: '/d/c.jqz', raison: 'introuvable' },
    { fichier: '/d/e.txt', raison: 'type' },
    { fichier: '/d/f.jcl', raison: 'illisible', detail: 'XML mal formé' },
    { fichier: 'sous/g.jcl', raison: 'media-non-copie', detail: 'images/absent.png : fichier introuvable' },
    { fichier: '', raison: 'media-non-copie', detail: 'x.png : impossible de l\'écrire dans le dossier de destination' },
  ];
  const tri = trierAvertissements(liste);
  assert.deepEqual(tri.bloquants.map((a) => a.raison), ['hors-dossier', 'autre-disque']);
  assert.equal(tri.adresse, true);
  assert.deepEqual(tri.autres.map((a) => ligneAvertissement(a, T)), [
    'c.jqz — introuvable',
    'e.txt — type d’exercice non reconnu',
    'f.jcl — illisible : XML mal formé',
    'g.jcl — images/absent.png : fichier introuvable',
    "x.png : impossible de l'écrire dans le dossier de destination",
  ]);
  assert.deepEqual(trierAvertissements([]), { bloquants: [], adresse: false, autres: [] });
});

test('the build report counts written, replaced and copied files', () => {
  const cas = [
    [{ ecrits: ['a', 'b'], ecrases: [], medias: 0 }, 'Unité créée : 2 fichier(s) écrit(s).'],
    [{ ecrits: ['a', 'b', 'c'], ecrases: ['a'], medias: 4 },
      'Unité créée : 3 fichier(s) écrit(s). 1 page(s) remplacée(s). 4 image(s) ou son(s) copié(s).'],
  ];
  for (const [r, attendu] of cas) assert.equal(texteRapport(r, T), attendu);
});
