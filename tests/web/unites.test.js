// Units in the page: the .vmu and .jms files, the path rules, the builder's tables, the
// writing of a unit and its SCORM package over a recording bridge on a temporary tree.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { TYPES } from '../../web/src/moteur/registre.js';
import * as masher from '../../web/src/moteur/masher.js';
import * as unites from '../../web/src/moteur/unites.js';
import { modeleGlobalDefaut } from '../../web/src/moteur/defauts.js';
import { textesEleves } from '../../web/src/moteur/langues.js';
import { preparerMoteur, quiz, ecrireFichier, accesDisque } from './aides/unites-outils.mjs';
import { lireZip, validerSchema } from '../scorm/verifier-paquet.mjs';

const MASHER = path.resolve(import.meta.dirname, '../../../shared/fixtures/hotpot/masher');
let tmp;
before(async () => {
  await preparerMoteur();
  tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vm-unites-'));
});
after(() => fs.rmSync(tmp, { recursive: true, force: true }));
const dossier = (nom) => fs.mkdtempSync(path.join(tmp, nom + '-'));
const octets = (t) => new TextEncoder().encode(t);

test('a .vmu file is the marker line and the unit as two-space JSON, byte for byte', () => {
  const u = masher.modeleVide();
  u.titre = 'Animals, capitals and home';
  u.exercices = [
    { fichier: './animaux.jqz', titre: '' },
    { fichier: 'pays\\capitales.jmt', titre: 'Capital cities', page: 'sous/capitales-page.htm' },
    { fichier: 'maison.jcl' },
  ];
  u.options.textes = { retour: 'Sommaire' };
  u.g = { 'font-face': 'Arial', 'page-look': 'tuiles' };
  const attendu = `<!-- variante: vmu -->
{
  "titre": "Animals, capitals and home",
  "createur": "",
  "sousTitre": "",
  "consignes": "",
  "exercices": [
    {
      "fichier": "animaux.jqz",
      "titre": ""
    },
    {
      "fichier": "pays/capitales.jmt",
      "titre": "Capital cities",
      "page": "capitales-page.htm"
    },
    {
      "fichier": "maison.jcl",
      "titre": ""
    }
  ],
  "options": {
    "sommaire": true,
    "suivant": true,
    "memesReglages": true,
    "suivi": "notes",
    "essais": "illimites",
    "codeEnseignant": "",
    "envoiNotes": false,
    "nomSommaire": "index.htm",
    "commencer": "Start",
    "textes": {
      "retour": "Sommaire"
    },
    "langue": ""
  },
  "g": {
    "font-face": "Arial",
    "page-look": "tuiles"
  }
}
`;
  assert.equal(Buffer.from(masher.ecrire(u)).toString('utf8'), attendu);
  const vide = masher.modeleVide();
  vide.g = {};
  assert.match(Buffer.from(masher.ecrire(vide)).toString('utf8'), /"exercices": \[\],/);
  // Read back: the same model, the missing messages left missing.
  const relu = masher.lire(masher.ecrire(u));
  assert.deepEqual(relu.options.textes, { retour: 'Sommaire' });
  assert.equal(relu.exercices[1].page, 'capitales-page.htm');
  assert.equal(relu.g['page-look'], 'tuiles');
  assert.equal(relu.g['font-size'], modeleGlobalDefaut()['font-size']);
});

test('the .vmu reader takes its variants and refuses what is no unit', () => {
  const corps = JSON.stringify({
    titre: 'T',
    inconnu: 1,
    exercices: [{ fichier: ' ' }, { fichier: 3 }, 'x', { fichier: '.\\a\\b.jqz', titre: 7, page: '  ' }, { fichier: 'c.jcl', page: 'x/y/z.htm' }],
    options: { suivi: true, autre: 'garde' },
    g: { 'cle-inconnue': 'v' },
  });
  for (const tete of ['\uFEFF<!-- variante: vmu -->\n', '<!--variante:vmu-->', '<!--\n  variante:\n vmu -->\r\n']) {
    const u = masher.lire(octets(tete + corps));
    assert.equal(u.titre, 'T');
    assert.equal('inconnu' in u, false);
    assert.deepEqual(u.exercices, [{ fichier: 'a/b.jqz', titre: '' }, { fichier: 'c.jcl', titre: '', page: 'z.htm' }]);
    assert.equal(u.options.suivi, true);
    assert.equal(u.options.autre, 'garde');
    assert.equal(u.g['cle-inconnue'], 'v');
    assert.match(Buffer.from(masher.ecrire(u)).toString(), /"autre": "garde"[\s\S]*"cle-inconnue": "v"/);
  }
  for (const mauvais of [corps, '<!-- variante: jsk -->' + corps, '<!-- variante: vmu -->']) {
    assert.throws(() => masher.lire(octets(mauvais)), { message: "Ce fichier n'est pas une unité Velmora (.vmu)." });
  }
  assert.throws(() => masher.lire(octets('<!-- variante: vmu -->{"titre": }')), SyntaxError);
});

test('both Masher files open: titles, contents page, head code set apart, warnings, missing exercises', async () => {
  const acces = accesDisque();
  const n3 = await unites.ouvrir(path.join(MASHER, 'niveau3-fr-windows-paths-latin1.jms'), acces);
  assert.equal(n3.source, 'jms');
  assert.equal(n3.unite.titre, "Niveau 3 : Caractérisation et validation d'une méthode");
  assert.equal(n3.unite.options.nomSommaire, 'Niveau3.htm');
  assert.equal(n3.enTete, '<link rel="stylesheet" type="text/css" href="../Zzz-Bidouillage/ext2.css" />');
  assert.equal(n3.unite.g['header-code'], modeleGlobalDefaut()['header-code']);
  assert.equal(n3.unite.g['next-ex-caption'], '=>');
  assert.equal(n3.unite.g['include-back'], '1');
  assert.equal(n3.unite.exercices[3].fichier, 'D:\\1 Travail\\12 Hot Potatoes\\1 Formation metrologie\\Metrologie\\Niveau3\\Linéarité.jcl');
  assert.equal(n3.unite.exercices.length, 7);
  assert.equal(n3.introuvables.length, 7);
  assert.equal(n3.racine, MASHER);
  assert.deepEqual(n3.avertissements, []);

  const es = await unites.ouvrir(path.join(MASHER, 'progreso-es-sibling-folders.jms'), acces);
  assert.equal(es.unite.titre, 'progreso-es-sibling-folders');
  assert.equal(es.unite.options.nomSommaire, 'index.htm');
  assert.equal(es.enTete, null);
  assert.equal(es.unite.g['graphic-url'], '../fondo/goku.jpg');
  assert.equal(es.unite.g['contents-caption'], 'inicio');
  assert.equal(es.unite.exercices[1].fichier, 'C:\\Users\\justi\\OneDrive\\Documentos\\Hot potatoes\\Hot potatoes\\Quiz\\Quiz.jqz');
  assert.deepEqual(es.introuvables, es.unite.exercices.map((e) => e.fichier));
  // Two existence checks: the moved-exercise search, then the exercises.
  assert.equal(acces.appels.filter((a) => a[0] === 'verifier').length, 4);
  assert.equal(es.unite.chemin, path.join(MASHER, 'progreso-es-sibling-folders.jms'));
});

test('a .jms copied with its exercises elsewhere finds them beside it', async () => {
  const d = dossier('deplace');
  fs.copyFileSync(path.join(MASHER, 'progreso-es-sibling-folders.jms'), path.join(d, 'u.jms'));
  ecrireFichier(d, 'Quiz/Quiz.jqz', quiz('Quiz'));     // same relative place
  ecrireFichier(d, 'ejercicio2.jmx', 'x');             // same name, beside the unit file
  const r = await unites.ouvrir(path.join(d, 'u.jms'), accesDisque());
  assert.deepEqual(r.deplaces.map((x) => x.fichier), [path.join(d, 'Quiz/Quiz.jqz'), path.join(d, 'ejercicio2.jmx')]);
  assert.match(r.deplaces[0].ancien, /^C:\\Users\\.*\\Quiz\\Quiz\.jqz$/);
  assert.equal(r.introuvables.length, 7);
  assert.equal(r.racine, d);
});

test('the .jms reader: output folder, drives, index name, settings', () => {
  const jms = (corps) => octets(`<?xml version="1.0"?><hotpot-masher-file>${corps}</hotpot-masher-file>`);
  const fichier = (src, sortie = '') => `<hotpot-file><data-file-name>${src}</data-file-name><output-file-name>${sortie}</output-file-name></hotpot-file>`;
  const r = masher.lireJms(jms(`<hotpot-file-list>${fichier('C:\\u\\a.jqz', 'a.htm')}${fichier('C:\\u\\s\\b.jcl', 'autre.htm')}${fichier('D:\\x\\c.jcw')}${fichier('')}</hotpot-file-list>
    <index-file-name>C:\\u\\sommaire.htm</index-file-name><nav-buttons><include-next-ex>0</include-next-ex><include-back>yes</include-back></nav-buttons>
    <appearance><use-masher-settings>0</use-masher-settings><font-face> Verdana </font-face></appearance>
    <user-strings><use-masher-settings>0</use-masher-settings><header-code>x</header-code></user-strings>`));
  assert.equal(r.racine, 'C:\\u');
  assert.deepEqual(r.unite.exercices, [
    { fichier: 'a.jqz', titre: '' },
    { fichier: 's/b.jcl', titre: '', page: 'autre.htm' },
    { fichier: 'D:\\x\\c.jcw', titre: '' },
  ]);
  assert.deepEqual(r.avertissements, [{ fichier: 'D:\\x\\c.jcw', raison: 'hors-dossier' }]);
  assert.equal(r.unite.options.nomSommaire, 'sommaire.htm');
  assert.equal(r.unite.options.suivant, false);
  assert.equal(r.unite.options.memesReglages, false);
  assert.equal(r.unite.g['include-back'], '0');
  assert.equal(r.unite.g['font-face'], 'Verdana');
  assert.equal(r.unite.g['header-code'], '');
  const avec = masher.lireJms(jms(`<output-folder>/cours</output-folder><hotpot-file-list>${fichier('/autre/x.jqz')}</hotpot-file-list>`));
  assert.equal(avec.racine, '/cours');
  assert.deepEqual(avec.avertissements, [{ fichier: '../autre/x.jqz', raison: 'hors-dossier' }]);
  assert.throws(() => masher.lireJms(octets('<hotpot-jquiz-file/>')), { message: "Ce fichier n'est pas une unité du Masher de Hot Potatoes (.jms)." });
});

test('saving rules, unit folder, common folder and safe names', () => {
  const u = { ...masher.modeleVide(), exercices: [{ fichier: '/u/cours/a.jqz' }, { fichier: 'b/../c.jcl' }, { fichier: '' }] };
  const ok = unites.contenuVmu(u, '/u/cours/unite.vmu');
  assert.deepEqual(ok.refuses, []);
  assert.deepEqual(masher.lire(ok.donnees).exercices.map((e) => e.fichier), ['a.jqz', 'c.jcl']);
  const refus = unites.contenuVmu({ ...u, exercices: [{ fichier: '/u/a.jqz' }, { fichier: 'D:\\a.jqz' }, { fichier: '../x.jqz' }] }, '/u/cours/unite.vmu');
  assert.equal(refus.donnees, null);
  assert.deepEqual(refus.refuses, [
    { fichier: '/u/a.jqz', raison: 'hors-dossier' },
    { fichier: 'D:\\a.jqz', raison: 'autre-disque' },
    { fichier: '../x.jqz', raison: 'hors-dossier' },
  ]);
  assert.equal(unites.racineDe({ chemin: '/u/x.VMU', exercices: [] }), '/u');
  assert.equal(unites.racineDe({ chemin: '/u/x.jms', exercices: [{ fichier: '/a/b/x.jqz' }, { fichier: '/a/c/y.jqz' }, { fichier: 'rel.jqz' }] }), '/a');
  assert.equal(unites.racineDe({ exercices: [] }), '');
  const cas = [
    [[], ''],
    [['/a/b/x.jqz'], '/a/b'],
    [['/a/b/x.jqz', '/a/b/c/y.jqz'], '/a/b'],
    [['/a/b/x.jqz', '/z/y.jqz'], '/'],
    [['C:\\a\\b\\x.jqz', 'C:\\A\\c\\y.jqz'], 'C:\\a'],
    [['C:\\a\\x.jqz', 'D:\\b\\y.jqz'], 'C:\\a'],
  ];
  for (const [liste, attendu] of cas) assert.equal(unites.dossierCommun(liste), attendu, liste.join(' '));
  for (const [titre, attendu] of [['Maths: fractions?', 'Maths fractions'], [' ..a/b\\c.. ', 'a b c'], ['x'.repeat(90), 'x'.repeat(80)], ['<|>', '']]) {
    assert.equal(unites.nomSur(titre), attendu);
  }
});

test('builder tables: page names, titles, navigation, contents address, sending warning', () => {
  const fichiers = {
    'animaux.jqz': quiz('Animaux'),
    'animaux.jcw': Buffer.from(TYPES.jcross.ecrire(TYPES.jcross.modeleVide())),
    'index.jqz': quiz('', { sousTitre: 'Part 1' }),
    'sous/q.jqz': quiz('Quiz', { sousTitre: 'Part 1' }),
    'sous/r.jqz': quiz('Quiz', { sousTitre: 'Part 2' }),
    'oral.jsk': octets('x'),
    'casse.jqz': octets('<pas du xml'),
    'balises.jqz': quiz('Bac 4F_2020<br><img src="CETis62.png"> &amp; co'),
  };
  const lecteur = (rel) => fichiers[rel];
  const unite = {
    ...masher.modeleVide(),
    exercices: ['animaux.jqz', 'animaux.jcw', 'animaux.jqz', 'animaux.jqz', 'index.jqz', 'sous/q.jqz', 'sous/r.jqz', 'absent.jqz', 'oral.jsk', 'casse.jqz']
      .map((fichier) => ({ fichier, titre: '' })),
  };
  unite.exercices[6].titre = 'Choisi';
  const r = masher.construire(unite, lecteur, { types: TYPES });
  assert.deepEqual(r.pages.map((p) => p.nom), ['animaux.htm', 'animaux-jcw.htm', 'animaux-jqz.htm', 'animaux-jqz-2.htm', 'index-jqz.htm', 'sous/q.htm', 'sous/r.htm']);
  assert.deepEqual(r.pages.slice(4).map((p) => p.titre), ['index', 'Quiz', 'Choisi']);
  assert.deepEqual(r.avertissements.map((a) => [a.fichier, a.raison]), [['absent.jqz', 'introuvable'], ['oral.jsk', 'type'], ['casse.jqz', 'illisible']]);
  assert.ok(r.avertissements[2].detail);
  assert.equal(r.sommaire.nom, 'index.htm');
  const q = r.pages[5].html;
  assert.match(q, /\.\.\/index\.htm/, 'contents address from the sub-folder');
  assert.match(q, /r\.htm/, 'next exercise');
  assert.match(r.pages[6].html, /\.\.\/index\.htm/);
  assert.match(r.pages[0].html, /var VMU = \{"pages":/);
  assert.match(r.sommaire.html, /var VMS = /);

  const quizzes = masher.construire({ ...masher.modeleVide(), exercices: [{ fichier: 'sous/q.jqz' }, { fichier: 'sous/r.jqz' }] }, lecteur, { types: TYPES });
  assert.deepEqual(quizzes.pages.map((p) => p.titre), ['Quiz — Part 1', 'Quiz — Part 2']);

  const scorm = masher.construire({ ...masher.modeleVide(), exercices: [{ fichier: 'index.jqz' }] }, lecteur, { types: TYPES, scorm: true });
  assert.deepEqual(scorm.pages.map((p) => p.nom), ['index.htm']);
  assert.equal(scorm.sommaire, null);
  assert.doesNotMatch(scorm.pages[0].html, /VMU/);

  // A title holding markup reaches the contents list and the outline as text.
  const balises = masher.construire({ ...masher.modeleVide(), titre: 'Unité<br><b>4F</b>', exercices: [{ fichier: 'balises.jqz' }, { fichier: 'animaux.jqz', titre: '<i>Les</i> animaux' }] }, lecteur, { types: TYPES });
  assert.deepEqual(balises.pages.map((p) => p.titre), ['Bac 4F_2020 & co', 'Les animaux']);
  assert.match(balises.sommaire.html, /<\/span> Bac 4F_2020 &amp; co<\/a>/);
  assert.match(balises.sommaire.html, /<title>\s*Unité 4F\s*<\/title>/);
  assert.doesNotMatch(balises.sommaire.html, /&lt;(img|br|i)\b/);
  // The tab and a screen reader say it as text too: on the single page, the unit's and the package's.
  const scormBalises = masher.construire({ ...masher.modeleVide(), exercices: [{ fichier: 'balises.jqz' }] }, lecteur, { types: TYPES, scorm: true });
  const seule = TYPES.jquiz.genererHtm(TYPES.jquiz.lire(fichiers['balises.jqz']));
  for (const html of [seule, balises.pages[0].html, scormBalises.pages[0].html]) {
    assert.equal(/<title>([\s\S]*?)<\/title>/.exec(html)[1], 'Bac 4F_2020 &amp; co');
  }

  const sans = masher.construire({ ...masher.modeleVide(), options: { ...masher.modeleVide().options, suivant: false, suivi: '' }, exercices: [{ fichier: 'animaux.jqz' }] }, lecteur, { types: TYPES });
  assert.doesNotMatch(sans.pages[0].html, /VMU/);
  const envoi = (g, sommaire = true) => masher.construire({ ...masher.modeleVide(), g, options: { ...masher.modeleVide().options, envoiNotes: true, sommaire }, exercices: [{ fichier: 'animaux.jqz' }] }, lecteur, { types: TYPES });
  assert.deepEqual(envoi(modeleGlobalDefaut()).avertissements, [{ fichier: '', raison: 'adresse-envoi' }]);
  assert.deepEqual(envoi({ ...modeleGlobalDefaut(), 'formmail-url': 'https://ecole.test/notes' }).avertissements, []);
  const horsSommaire = envoi(modeleGlobalDefaut(), false);
  assert.deepEqual(horsSommaire.avertissements, []);
  assert.doesNotMatch(horsSommaire.pages[0].html, /VMU/);
});

test('writing a unit into a new folder over a recording bridge: one check per plan, a shared medium copied once', async () => {
  const racine = dossier('unite');
  ecrireFichier(racine, 'a.jqz', quiz('A', { texte: '<img src="images/chat.png" alt="" /> <img src="../img/x.png" alt="" />' }));
  ecrireFichier(racine, 'b.jqz', quiz('B', { texte: '<img src="images/chat.png" alt="" /><img src="images/Chat.png" alt="" /><img src="images/absent.png" alt="" />' }));
  ecrireFichier(racine, 'images/chat.png', 'png');
  ecrireFichier(racine, 'images/Chat.png', 'PNG');
  const unite = { ...masher.modeleVide(), titre: 'Maths: fractions?', chemin: path.join(racine, 'u.vmu'), exercices: [{ fichier: path.join(racine, 'a.jqz') }, { fichier: path.join(racine, 'b.jqz') }, { fichier: '/ailleurs/c.jqz' }] };
  const acces = accesDisque();
  const plan = await unites.creer(unite, racine, acces, { simulation: true });
  assert.deepEqual(plan.plan.map((p) => [p.nom, p.sommaire, p.existe]), [['a.htm', false, false], ['b.htm', false, false], ['index.htm', true, false]]);
  assert.equal(plan.dossierSuggere, path.join(path.dirname(racine), 'Maths fractions (pages)'));
  assert.deepEqual(plan.avertissements, [{ fichier: '/ailleurs/c.jqz', raison: 'hors-dossier' }]);
  assert.equal(acces.appels.filter((a) => a[0] === 'ecrire').length, 0);

  const sortie = path.join(tmp, 'sortie-' + path.basename(racine));
  const avant = acces.appels.length;
  const r = await unites.creer(unite, racine, acces, { dossierSortie: sortie });
  const appels = acces.appels.slice(avant);
  assert.equal(appels.filter((a) => a[0] === 'verifier').length, 1);
  assert.deepEqual(r.ecrits, ['a.htm', 'b.htm', 'index.htm'].map((n) => path.join(sortie, n)));
  assert.equal(r.medias, 2);
  // Copied by the host from the unit folder: the page never reads the media's bytes.
  // The host is asked once which cited files the unit may take; it copies only those.
  assert.deepEqual(appels.filter((a) => a[0] === 'mediasCites').map((a) => a.slice(1)), [
    [racine, ['images/chat.png', '../img/x.png', 'images/Chat.png', 'images/absent.png']],
  ]);
  assert.deepEqual(appels.filter((a) => a[0] === 'copier').map((a) => a.slice(1)), [
    [path.join(racine, 'images/chat.png'), path.join(sortie, 'images/chat.png')],
    [path.join(racine, 'images/Chat.png'), path.join(sortie, 'images/Chat.png')],
  ]);
  assert.equal(appels.filter((a) => a[0] === 'lire' && /\.png$/.test(a[1])).length, 0);
  assert.equal(fs.readFileSync(path.join(sortie, 'images/Chat.png'), 'utf8'), 'PNG');
  assert.deepEqual(r.avertissements.map((a) => [a.fichier, a.raison, a.detail]), [
    ['/ailleurs/c.jqz', 'hors-dossier', undefined],
    // Each names the exercise that cites the file.
    ['a.jqz', 'media-non-copie', "../img/x.png : fichier hors du dossier de l'exercice"],
    ['b.jqz', 'media-non-copie', 'images/absent.png : fichier introuvable'],
  ]);
  const encore = await unites.creer(unite, racine, accesDisque(), { dossierSortie: sortie });
  assert.deepEqual(encore.ecrases, encore.ecrits);
});

// Built beside its exercises, a unit reports in the same words what its pages cite and cannot
// show, and copies nothing that is already where the page looks for it.
test('a unit built in place reports the cited files it cannot find, and copies none already in place', async () => {
  const racine = dossier('sur-place');
  ecrireFichier(racine, 'quiz.jqz', quiz('Q', { texte: '<img src="../image/x.png" alt="" /><img src="images/chat.png" alt="" /><img src="sons/cri.mp3" alt="" />' }));
  ecrireFichier(racine, 'sous/trous.jqz', quiz('T', { texte: '<img src="Medias/carte.jpg" alt="" /><img src="../images/chat.png" alt="" />' }));
  ecrireFichier(racine, 'images/chat.png', 'png');
  const unite = { ...masher.modeleVide(), titre: 'Sur place', exercices: [{ fichier: path.join(racine, 'quiz.jqz') }, { fichier: path.join(racine, 'sous/trous.jqz') }] };
  const acces = accesDisque();
  const r = await unites.creer(unite, racine, acces);
  assert.deepEqual(r.ecrits, ['quiz.htm', 'sous/trous.htm', 'index.htm'].map((n) => path.join(racine, n)));
  assert.deepEqual(r.avertissements.map((a) => [a.raison, a.detail]), [
    ['media-non-copie', "../image/x.png : fichier hors du dossier de l'exercice"],
    ['media-non-copie', 'sons/cri.mp3 : fichier introuvable'],
    ['media-non-copie', 'sous/Medias/carte.jpg : fichier introuvable'],
  ]);
  assert.deepEqual(acces.appels.filter((a) => a[0] === 'copier'), []);
  assert.equal(r.medias, 0);
});

test('the unit package: both manifests valid, unzip -t passes, same bytes twice', async () => {
  const racine = dossier('paquet');
  ecrireFichier(racine, 'a.jqz', quiz('Verbes & co<br><i>4F</i>', { texte: '<img src="images/chat.png" alt="" />' }));
  ecrireFichier(racine, 'sous/b.jqz', quiz('B', { texte: '<img src="../images/chat.png" alt="" />' }));
  ecrireFichier(racine, 'images/chat.png', 'png');
  const unite = { ...masher.modeleVide(), titre: ' Verbes <b>irréguliers</b> ', exercices: [{ fichier: path.join(racine, 'a.jqz') }, { fichier: path.join(racine, 'sous/b.jqz') }] };
  for (const version of ['1.2', '2004']) {
    const acces = accesDisque();
    const r = await unites.scorm(unite, racine, acces, version);
    assert.equal(r.nom, 'Verbes irréguliers.zip');
    assert.equal(r.medias, 1);
    assert.equal(acces.appels.filter((a) => a[0] === 'lire' && a[1].endsWith('chat.png')).length, 1);
    const entrees = lireZip(r.donnees);
    assert.deepEqual(entrees.map((e) => e.nom), ['imsmanifest.xml', 'a.htm', 'sous/b.htm', 'images/chat.png']);
    const manifeste = entrees[0].donnees.toString('utf8');
    validerSchema(manifeste, version);
    assert.equal((manifeste.match(/dependency identifierref="RES-MEDIAS"/g) || []).length, 2);
    assert.equal(/masteryscore/.test(manifeste), version !== '2004');
    assert.equal(entrees[1].donnees.toString('utf8').includes('API_1484_11'), version === '2004');
    assert.deepEqual([...manifeste.matchAll(/<title>([^<]*)<\/title>/g)].map((m) => m[1]), ['Verbes irréguliers', 'Verbes &amp; co 4F', 'B']);
    const fichier = path.join(racine, version + '.zip');
    fs.writeFileSync(fichier, r.donnees);
    const t = spawnSync('unzip', ['-t', fichier], { encoding: 'utf8' });
    assert.equal(t.status, 0, t.stdout + t.stderr);
    const deux = await unites.scorm(unite, racine, accesDisque(), version);
    assert.deepEqual(Buffer.from(deux.donnees), Buffer.from(r.donnees));
  }
});

test('the teacher code fingerprint is FNV-1a of the salted code, and the code never reaches the page', () => {
  assert.match(masher.empreinte('secret'), /^[0-9a-f]{8}$/);
  assert.notEqual(masher.empreinte('secret'), masher.empreinte('Secret'));
  const u = { ...masher.modeleVide(), exercices: [{ fichier: 'a.jqz' }] };
  u.options = { ...u.options, codeEnseignant: '  motdepasse42 ' };
  const r = masher.construire(u, () => quiz('A'), { types: TYPES });
  assert.doesNotMatch(r.sommaire.html, /motdepasse42/);
  assert.match(r.sommaire.html, new RegExp('"code":"' + masher.empreinte('motdepasse42') + '"'));
});

test('page addresses percent-encode each segment; SCORM page names lose what platforms read as address syntax', () => {
  const cas = [
    ['index.htm', 'Quiz #3.htm', 'Quiz%20%233.htm'],
    ['index.htm', '50 % juste?.htm', '50%20%25%20juste%3F.htm'],
    ['sous/a.htm', 'Élève & co.htm', '../%C3%89l%C3%A8ve%20%26%20co.htm'],
    ['a.htm', "l'île/b.htm", 'l%27%C3%AEle/b.htm'],
  ];
  for (const [de, vers, attendu] of cas) {
    const adresse = masher.relatif(de, vers);
    assert.equal(adresse, attendu, vers);
    // What a browser resolves is the file itself.
    // Both are relative to the unit folder: the browser lands on the file itself.
    const page = new URL(adresse, new URL(de, 'file:///u/'));
    assert.equal(decodeURIComponent(page.pathname), '/u/' + vers, vers);
  }
  assert.equal(masher.nomPageScorm('dossier #1/50 % juste?.htm'), 'dossier _1/50 _ juste_.htm');
});

test('the contents page speaks the unit’s pupil language, else its pages’ shared one, right to left for Arabic', () => {
  const fichiers = { 'q.jqz': quiz('Animaux') };
  const lecteur = (rel) => fichiers[rel];
  const racine = (u) => /<html[^>]*>/i.exec(masher.construire(u, lecteur, { types: TYPES }).sommaire.html)[0];
  const unite = (langue, g = {}) => ({
    ...masher.modeleVide(),
    g: { ...modeleGlobalDefaut(), ...g },
    options: { ...masher.modeleVide().options, langue, memesReglages: false },
    exercices: [{ fichier: 'q.jqz' }],
  });
  const cas = [
    ['', {}, '<html lang="en">'],
    ['de', {}, '<html lang="de">'],
    ['ar', {}, '<html lang="ar" dir="rtl">'],
    ['fr', { 'process-for-rtl': '1' }, '<html lang="fr" dir="rtl">'],
  ];
  for (const [langue, g, attendu] of cas) assert.equal(racine(unite(langue, g)), attendu, langue);
  // Without a unit language, the pages' own language, shared by all of them.
  const fr = TYPES.jquiz.lire(quiz('Animaux'));
  const t = textesEleves('fr', 'jquiz');
  Object.assign(fr.jq, t.sec);
  Object.assign(fr.g, t.g);
  fichiers['fr.jqz'] = Buffer.from(TYPES.jquiz.ecrire(fr));
  const langues = (u) => {
    const r = masher.construire(u, lecteur, { types: TYPES });
    return [...r.pages, r.sommaire].map((p) => /<html[^>]*lang="([^"]+)"/.exec(p.html)[1]);
  };
  assert.deepEqual(langues({ ...unite(''), exercices: [{ fichier: 'fr.jqz' }, { fichier: 'fr.jqz' }] }), ['fr', 'fr', 'fr']);
  assert.deepEqual(langues({ ...unite(''), exercices: [{ fichier: 'fr.jqz' }, { fichier: 'q.jqz' }] }), ['fr', 'en', 'en']);
});

test('a unit language counts the exercises’ own pupil texts it would replace, never the program’s own', () => {
  const propre = () => {
    const m = TYPES.jquiz.lire(quiz('Animaux'));
    m.jq['guess-correct'] = 'Bravo, tu as trouvé !';
    m.jq['guess-incorrect'] = 'Sorry! Try again.';  // the program's English text
    m.jq.instructions = 'Lis bien chaque question.';  // kept by the language: not counted
    m.g['your-score-is'] = 'Ton score :';
    m.g['user-string-1'] = 'Mon texte';  // never replaced
    return Buffer.from(TYPES.jquiz.ecrire(m));
  };
  const fichiers = { 'a.jqz': propre(), 'b.jqz': quiz('Stock'), 'c.jqz': propre() };
  const lecteur = (rel) => {
    if (!fichiers[rel]) throw new Error('absent');
    return fichiers[rel];
  };
  const unite = (...noms) => ({ ...masher.modeleVide(), exercices: noms.map((fichier) => ({ fichier })) });
  const cas = [
    [unite('a.jqz'), 'de', 2],
    [unite('a.jqz', 'b.jqz', 'c.jqz'), 'es', 4],
    [unite('b.jqz'), 'fr', 0],
    [unite('a.jqz', 'absent.jqz', 'x.txt'), 'it', 2],
    [unite('a.jqz'), '', 0],
  ];
  for (const [u, langue, attendu] of cas) {
    assert.equal(masher.textesPropresRemplaces(u, lecteur, { types: TYPES }, langue), attendu, `${langue} ${u.exercices.length}`);
  }
  // The language's own text, or another language's, is not the teacher's.
  const m = TYPES.jquiz.lire(quiz('Déjà'));
  m.jq['guess-correct'] = 'Juste !';
  m.g['your-score-is'] = 'Dein Ergebnis: ';
  const stock = Buffer.from(TYPES.jquiz.ecrire(m));
  assert.equal(masher.textesPropresRemplaces(unite('d.jqz'), () => stock, { types: TYPES }, 'fr'), 0);
});
