// hp.quellan against a recording host over a temporary tree: the command sequences, the
// remembered unit file, the proposed names, and what is reported written.
import { test, before, after, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { assemblerHp } from '../../web/src/hote/hp.js';
import { GROUPES } from '../../web/src/hote/groupes.js';
import { creerCanal } from '../../web/src/hote/canal.js';
import { nomPropose } from '../../web/src/hote/membres/quellan.js';
import { installerHote, retirerHote, rejet } from './aides/hote-factice.js';
import { fabriquerZip } from '../../web/src/hote/zip.js';
import { preparerMoteur, quiz, ecrireFichier, mediasCitesDisque } from './aides/unites-outils.mjs';
import { TYPES } from '../../web/src/moteur/registre.js';

let tmp;
before(async () => {
  await preparerMoteur();
  tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vm-hp-quellan-'));
});
after(() => fs.rmSync(tmp, { recursive: true, force: true }));
afterEach(() => retirerHote());

const dossier = (nom) => fs.mkdtempSync(path.join(tmp, nom + '-'));
const b64 = (o) => Buffer.from(o).toString('base64');

// The unit commands over the real disk; the dialogs answer from `dialogues` (one answer a call).
function hoteDisque({ dialogues = {}, ecrireFichier: ecrit, refuser = [], taille = (c) => fs.statSync(c).size } = {}) {
  const file = (nom) => () => {
    const liste = dialogues[nom] || [];
    return liste.length ? liste.shift() : null;
  };
  const infos = [];
  const hote = installerHote({
    quellan_autoriser: true,
    quellan_lire: ({ chemin }) => (refuser.includes(chemin) ? rejet('fichier non autorisé : ' + path.basename(chemin)) : b64(fs.readFileSync(chemin))),
    quellan_verifier: ({ chemins }) => Object.fromEntries(chemins.map((c) => [c, fs.existsSync(c)])),
    quellan_ecrire: ({ chemin, contenuB64 }) => {
      fs.mkdirSync(path.dirname(chemin), { recursive: true });
      fs.writeFileSync(chemin, Buffer.from(contenuB64, 'base64'));
      return true;
    },
    quellan_copier: ({ source, destination }) => {
      if (fs.existsSync(destination)) return false;
      fs.mkdirSync(path.dirname(destination), { recursive: true });
      fs.copyFileSync(source, destination);
      return true;
    },
    quellan_medias_cites: ({ racine, relatifs }) => mediasCitesDisque(racine, relatifs),
    quellan_tailles: ({ chemins }) => chemins.map((c) => (fs.existsSync(c) ? { taille: taille(c) } : { erreur: path.basename(c) + ' : absent' })),
    // The host's streaming writer gives the same bytes as the page's.
    quellan_paquet_scorm: ({ chemin, textes, medias }) => {
      const entrees = [...textes.map((t) => ({ nom: t.nom, donnees: t.texte })), ...medias.map((m) => ({ nom: m.nom, donnees: fs.readFileSync(m.source) }))];
      fs.writeFileSync(chemin, fabriquerZip(entrees));
      return chemin;
    },
    quellan_ouvrir_page: null,
    quellan_choisir_unite: file('quellan_choisir_unite'),
    quellan_choisir_exercices: file('quellan_choisir_exercices'),
    quellan_choisir_sortie: file('quellan_choisir_sortie'),
    quellan_choisir_dossier: file('quellan_choisir_dossier'),
    ecrire_fichier: (args) => {
      if (ecrit !== undefined) return typeof ecrit === 'function' ? ecrit(args) : ecrit;
      fs.writeFileSync(args.chemin, Buffer.from(args.contenuB64, 'base64'));
      return args.chemin;
    },
    info: (args) => {
      infos.push(args.texte);
      return null;
    },
  });
  hote.infos = infos;
  return hote;
}

const nouveauHp = () => assemblerHp(GROUPES, { canal: creerCanal(), android: false });

// A unit folder with two quizzes.
function uniteSurDisque(titre = 'Maths: 5/6') {
  const d = dossier('u');
  const a = ecrireFichier(d, 'a.jqz', quiz('Premier', { sousTitre: 'Sous A' }));
  const b = ecrireFichier(d, 'sous/b.jqz', quiz('Second'));
  return { d, a, b, titre };
}

async function uniteNouvelle(hp, { titre, a, b }) {
  const u = await hp.quellan.nouveau();
  u.titre = titre;
  u.exercices = [{ fichier: a, titre: '' }, { fichier: b, titre: 'Deux' }];
  return u;
}

test('proposed names: the title made safe, else unite', () => {
  const cas = [
    ['Maths: 5/6', '.vmu', 'Maths_ 5_6.vmu'],
    ['', '.vmu', 'unite.vmu'],
    [undefined, '.zip', 'unite.zip'],
    [' . . ', '.zip', 'unite.zip'],
    ['a<b>|c?*"', '.vmu', 'a_b__c___.vmu'],
    ['Leçon 3.', '.vmu', 'Leçon 3.vmu'],
  ];
  for (const [titre, ext, attendu] of cas) assert.equal(nomPropose(titre, ext), attendu, String(titre));
});

test('save: a dialog first, then in place; save-as and "Nouveau" ask again', async () => {
  const u0 = uniteSurDisque();
  const cible = path.join(u0.d, 'Maths_ 5_6.vmu');
  const autre = path.join(u0.d, 'copie.vmu');
  const hote = hoteDisque({ dialogues: { quellan_choisir_sortie: [cible, autre, path.join(u0.d, 'neuf.vmu')] } });
  const hp = nouveauHp();
  const u = await uniteNouvelle(hp, u0);
  u.chemin = '/ailleurs/ignore.vmu';  // the page's own path never counts

  assert.deepEqual(await hp.quellan.enregistrer(u, false), { chemin: cible });
  assert.deepEqual(hote.noms(), ['quellan_choisir_sortie', 'ecrire_fichier']);
  assert.deepEqual(hote.args('quellan_choisir_sortie')[0], {
    defautNom: 'Maths_ 5_6.vmu', dossier: u0.d, ext: 'vmu', filtre: 'Unité The Quellan (*.vmu)',
  });
  const e = hote.args('ecrire_fichier')[0];
  assert.deepEqual({ ...e, contenuB64: undefined }, {
    chemin: cible, contenuB64: undefined, defautNom: 'Maths_ 5_6.vmu', filtre: 'vmu', ext: 'vmu', sous: false,
  });
  const texte = fs.readFileSync(cible, 'utf8');
  assert.match(texte, /"fichier": "a\.jqz"/);
  assert.match(texte, /"fichier": "sous\/b\.jqz"/);

  // In place, no dialog.
  await hp.quellan.enregistrer(u, false);
  assert.deepEqual(hote.noms().slice(2), ['ecrire_fichier']);
  assert.equal(hote.args('ecrire_fichier')[1].chemin, cible);
  // Save-as always asks, and its file is the unit's from then on.
  assert.deepEqual(await hp.quellan.enregistrer(u, true), { chemin: autre });
  await hp.quellan.enregistrer(u, false);
  assert.equal(hote.args('ecrire_fichier').at(-1).chemin, autre);
  // After "Nouveau" the previous file is never written over.
  const n = await uniteNouvelle(hp, u0);
  const avant = hote.appels.length;
  await hp.quellan.enregistrer(n, false);
  assert.deepEqual(hote.noms().slice(avant), ['quellan_choisir_sortie', 'ecrire_fichier']);
  assert.equal(hote.args('ecrire_fichier').at(-1).chemin, path.join(u0.d, 'neuf.vmu'));
});

test('save: a null or refused write is not a save, and the remembered file stays', async () => {
  const u0 = uniteSurDisque('');
  const premier = path.join(u0.d, 'unite.vmu');
  for (const reponse of [null, rejet('disque plein')]) {
    const hote = hoteDisque({ dialogues: { quellan_choisir_sortie: [premier, premier] }, ecrireFichier: reponse });
    const hp = nouveauHp();
    const u = await uniteNouvelle(hp, u0);
    if (reponse === null) assert.equal(await hp.quellan.enregistrer(u, false), null);
    else await assert.rejects(hp.quellan.enregistrer(u, false), /disque plein/);
    // Still nothing remembered: the next save asks again.
    await hp.quellan.enregistrer(u, false).catch(() => {});
    assert.deepEqual(hote.noms().filter((n) => n === 'quellan_choisir_sortie').length, 2);
  }
  // The host wrote elsewhere than asked: that file is remembered.
  const ailleurs = path.join(u0.d, 'ailleurs.vmu');
  const hote = hoteDisque({ dialogues: { quellan_choisir_sortie: [premier] }, ecrireFichier: ailleurs });
  const hp = nouveauHp();
  const u = await uniteNouvelle(hp, u0);
  assert.deepEqual(await hp.quellan.enregistrer(u, false), { chemin: ailleurs });
  await hp.quellan.enregistrer(u, false);
  assert.equal(hote.args('ecrire_fichier').at(-1).chemin, ailleurs);
  assert.equal(hote.noms().filter((n) => n === 'quellan_choisir_sortie').length, 1);
});

test('save: an exercise outside the chosen folder is refused, nothing written', async () => {
  const u0 = uniteSurDisque();
  const sous = path.join(u0.d, 'sous', 'x.vmu');
  const hote = hoteDisque({ dialogues: { quellan_choisir_sortie: [sous] } });
  const hp = nouveauHp();
  const u = await uniteNouvelle(hp, u0);
  assert.deepEqual(await hp.quellan.enregistrer(u, false), { refuses: [{ fichier: u0.a, raison: 'hors-dossier' }] });
  assert.deepEqual(hote.noms(), ['quellan_choisir_sortie']);
});

test('opening a .jms then saving asks for a .vmu name; a failed opening says why', async () => {
  const d = dossier('jms');
  ecrireFichier(d, 'a.jqz', quiz('A'));
  const jms = ecrireFichier(d, 'unite.jms', Buffer.from(
    '<?xml version="1.0" encoding="UTF-8"?><hotpot-masher-file><hotpot-file-list><version>7</version><hotpot-file>' +
    `<data-file-name>${path.join(d, 'a.jqz')}</data-file-name><output-file-name>a.htm</output-file-name></hotpot-file>` +
    '</hotpot-file-list><unit-title>Mon unité</unit-title></hotpot-masher-file>'));
  const mauvais = ecrireFichier(d, 'mauvais.vmu', Buffer.from('pas une unité'));
  const hote = hoteDisque({ dialogues: { quellan_choisir_unite: [mauvais], quellan_choisir_sortie: [path.join(d, 'x.vmu')] } });
  const hp = nouveauHp();
  const r = await hp.quellan.ouvrir(jms);
  assert.equal(r.source, 'jms');
  assert.equal(r.unite.exercices.length, 1);
  // The dialog's file is not a unit: a message box, null, the .jms stays the unit's file.
  assert.equal(await hp.quellan.ouvrir(), null);
  assert.deepEqual(hote.infos, ["« mauvais.vmu » n'est pas une unité lisible : elle est peut-être abîmée ou d'une autre version."]);
  assert.equal(await hp.quellan.racine(r.unite), d);
  const avant = hote.appels.length;
  await hp.quellan.enregistrer(r.unite, false);
  assert.deepEqual(hote.noms().slice(avant), ['quellan_choisir_sortie', 'ecrire_fichier']);
  assert.equal(hote.args('quellan_choisir_sortie')[0].defautNom, 'Mon unité.vmu');
});

test('create: a dry run writes and opens nothing; the real run writes the pages and opens the contents page', async () => {
  const u0 = uniteSurDisque();
  const hote = hoteDisque();
  const hp = nouveauHp();
  const u = await uniteNouvelle(hp, u0);
  u.options.nomSommaire = 'INDEX.HTM';

  const sim = await hp.quellan.creer(u, { simulation: true });
  assert.deepEqual(hote.noms(), ['quellan_autoriser', 'quellan_lire', 'quellan_lire', 'quellan_verifier', 'quellan_verifier']);
  assert.deepEqual(hote.args('quellan_autoriser')[0], { racine: u0.d, cheminUnite: null, exercices: [u0.a, u0.b] });
  assert.deepEqual(sim.ecraseront, []);
  assert.equal(sim.dossierSuggere, path.join(path.dirname(u0.d), 'Maths 5 6 (pages)'));
  assert.equal(fs.readdirSync(u0.d).filter((n) => n.endsWith('.htm')).length, 0);

  const avant = hote.appels.length;
  const r = await hp.quellan.creer(u, {});
  assert.deepEqual(hote.noms().slice(avant), [
    'quellan_autoriser', 'quellan_lire', 'quellan_lire', 'quellan_verifier',
    'quellan_ecrire', 'quellan_ecrire', 'quellan_ecrire', 'quellan_ouvrir_page',
  ]);
  const sommaire = path.join(u0.d, 'INDEX.HTM');
  assert.deepEqual(r.ecrits, [path.join(u0.d, 'a.htm'), path.join(u0.d, 'sous', 'b.htm'), sommaire]);
  assert.deepEqual(hote.args('quellan_ouvrir_page'), [{ chemin: sommaire }]);
  assert.deepEqual(hote.args('quellan_ecrire').map((a) => a.media), [false, false, false]);

  // Without a contents page nothing is opened; a failing opener is ignored.
  u.options.sommaire = false;
  const apres = hote.appels.length;
  await hp.quellan.creer(u, {});
  assert.ok(!hote.noms().slice(apres).includes('quellan_ouvrir_page'));
});

test('create into a new folder copies the cited media; a refused grant fails the build', async () => {
  const u0 = uniteSurDisque();
  ecrireFichier(u0.d, 'a.jqz', quiz('Premier', { texte: 'Voir <img src="img/chat.png">' }));
  ecrireFichier(u0.d, 'img/chat.png', Buffer.from([137, 80, 78, 71]));
  const hote = hoteDisque();
  const hp = nouveauHp();
  const u = await uniteNouvelle(hp, u0);
  const sortie = path.join(tmp, 'nouveau (pages)');
  const r = await hp.quellan.creer(u, { dossierSortie: sortie });
  assert.equal(r.medias, 1);
  assert.ok(fs.existsSync(path.join(sortie, 'img', 'chat.png')));
  // The host copies the medium: the page neither reads nor sends its bytes.
  assert.deepEqual(hote.args('quellan_copier'), [{ source: path.join(u0.d, 'img', 'chat.png'), destination: path.join(sortie, 'img', 'chat.png') }]);
  assert.deepEqual(hote.args('quellan_ecrire').map((a) => a.media), [false, false, false]);
  assert.ok(!hote.args('quellan_lire').some((a) => a.chemin.endsWith('.png')));
  assert.deepEqual(hote.args('quellan_ouvrir_page'), [{ chemin: path.join(sortie, 'index.htm') }]);

  installerHote({ quellan_autoriser: rejet("dossier d'unité non autorisé") });
  await assert.rejects(hp.quellan.creer(u, {}), /dossier d'unité non autorisé/);
});

test('SCORM: built, then the dialog, then written; 2004 only when asked; a cancel answers null', async () => {
  const u0 = uniteSurDisque('');
  const zip = path.join(u0.d, 'unite.zip');
  const hote = hoteDisque({ dialogues: { quellan_choisir_sortie: [zip, null] } });
  const hp = nouveauHp();
  const u = await uniteNouvelle(hp, u0);
  const r = await hp.quellan.scorm(u, '2004');
  assert.deepEqual(hote.noms(), ['quellan_autoriser', 'quellan_lire', 'quellan_lire', 'quellan_choisir_sortie', 'quellan_paquet_scorm']);
  assert.deepEqual(hote.args('quellan_choisir_sortie')[0], { defautNom: 'unite.zip', dossier: u0.d, ext: 'zip', filtre: 'Package SCORM (*.zip)' });
  assert.equal(r.chemin, zip);
  assert.equal(r.medias, 0);
  assert.match(fs.readFileSync(zip).toString('latin1'), /adlcp_v1p3|2004/);
  assert.equal(await hp.quellan.scorm(u, 1.2), null);
  assert.equal(hote.noms().filter((n) => n === 'quellan_paquet_scorm').length, 1);
});

test('the questions before a build: the exercises granted, then read; nothing written, no dialog', async () => {
  const u0 = uniteSurDisque('');
  const cloze = ecrireFichier(u0.d, 'sans trou.jcl', Buffer.from(TYPES.jcloze.ecrire({ ...TYPES.jcloze.modeleVide(), texte: 'Rien' })));
  const hote = hoteDisque();
  const hp = nouveauHp();
  const u = await uniteNouvelle(hp, u0);
  u.exercices.push({ fichier: cloze, titre: '' });
  assert.deepEqual(await hp.quellan.verifications(u), [
    { fichier: 'sans trou.jcl', question: 'Le texte ne contient aucun trou. Créer la page quand même ?' },
  ]);
  assert.deepEqual(hote.noms(), ['quellan_autoriser', 'quellan_lire', 'quellan_lire', 'quellan_lire']);
  assert.deepEqual(hote.args('quellan_autoriser')[0].exercices, [u0.a, u0.b, cloze]);
});

test('SCORM with media: their sizes before the dialog, their bytes only on the host, too large refused at once', async () => {
  const u0 = uniteSurDisque('');
  ecrireFichier(u0.d, 'a.jqz', quiz('Premier', { texte: 'Voir <img src="img/chat.png"> <img src="img/absent.png">' }));
  ecrireFichier(u0.d, 'img/chat.png', Buffer.from([137, 80, 78, 71]));
  const zip = path.join(u0.d, 'unite.zip');
  const hote = hoteDisque({ dialogues: { quellan_choisir_sortie: [zip] } });
  const hp = nouveauHp();
  const u = await uniteNouvelle(hp, u0);
  const r = await hp.quellan.scorm(u, '1.2');
  assert.equal(r.medias, 1);
  const noms = hote.noms();
  assert.ok(noms.indexOf('quellan_tailles') < noms.indexOf('quellan_choisir_sortie'));
  assert.ok(!hote.args('quellan_lire').some((a) => a.chemin.endsWith('.png')));
  const envoi = hote.args('quellan_paquet_scorm')[0];
  assert.deepEqual(envoi.medias, [{ nom: 'img/chat.png', source: path.join(u0.d, 'img', 'chat.png'), taille: 4 }]);
  assert.deepEqual(envoi.textes.map((t) => t.nom), ['imsmanifest.xml', 'a.htm', 'sous/b.htm']);
  assert.match(envoi.textes[0].texte, /<file href="img\/chat.png"\/>/);
  assert.ok(fs.readFileSync(zip).includes(Buffer.from('img/chat.png')));

  // A medium over the format's limits: refused from its size, no dialog, nothing written.
  fs.rmSync(zip);
  const h2 = hoteDisque({ dialogues: { quellan_choisir_sortie: [zip] }, taille: () => 4.3e9 });
  await assert.rejects(hp.quellan.scorm(u, '1.2'), /dépasserait les limites du format ZIP/);
  assert.ok(h2.noms().includes('quellan_tailles'));
  assert.ok(!h2.noms().includes('quellan_choisir_sortie'));
  assert.ok(!fs.existsSync(zip));
});

test('infos: kinds, titles, missing, refused by the host, unreadable', async () => {
  const u0 = uniteSurDisque();
  const refuse = ecrireFichier(u0.d, 'refuse.jqz', quiz('R'));
  const casse = ecrireFichier(u0.d, 'casse.jcl', Buffer.from('pas du xml'));
  const texte = ecrireFichier(u0.d, 'notes.txt', Buffer.from('x'));
  const hote = hoteDisque({ refuser: [refuse] });
  const hp = nouveauHp();
  const u = await uniteNouvelle(hp, u0);
  const absent = path.join(u0.d, 'absent.jqz');
  // A real teacher's title holding a line break and a picture: the placeholder shows its text.
  const balises = ecrireFichier(u0.d, 'balises.jqz', fs.readFileSync(path.resolve(import.meta.dirname, '../../../shared/fixtures/hotpot/jquiz/cuestionario-es-img-in-title-crlf.jqz')));
  u.exercices.push(...[absent, refuse, casse, texte, u0.a, balises].map((fichier) => ({ fichier, titre: '' })));
  const r = await hp.quellan.infos(u);
  assert.equal(hote.noms().filter((n) => n === 'quellan_verifier').length, 1);
  assert.deepEqual(hote.args('quellan_verifier')[0].chemins.length, 7);  // distinct paths only
  const vue = r.map((i) => [path.basename(i.fichier), i.existe, i.type, i.titreExercice, i.sousTitre, i.erreur]);
  assert.deepEqual(vue, [
    ['a.jqz', true, 'jquiz', 'Premier', 'Sous A', ''],
    ['b.jqz', true, 'jquiz', 'Second', 'Quiz', ''],
    ['absent.jqz', false, null, '', '', 'introuvable'],
    ['refuse.jqz', false, null, '', '', 'non-autorise'],
    ['casse.jcl', true, null, '', '', 'illisible'],
    ['notes.txt', true, null, '', '', 'type'],
    ['a.jqz', true, 'jquiz', 'Premier', 'Sous A', ''],
    ['balises.jqz', true, 'jquiz', 'Cuestionario sobre el 4F_2020',
      'Realizado por: Fonseca Aguirre Pamela 4F Programacion DESAPEJEC Resuelve las preguntas segun las consideres correcta.', ''],
  ]);
  assert.equal(r[1].titre, 'Deux');
  assert.ok(r[4].detail);
});

test('choosing exercises and a folder; the file asked for by the address', async () => {
  hoteDisque({ dialogues: { quellan_choisir_exercices: [['/d/a.jqz', '/d/B.JCL'], []], quellan_choisir_dossier: ['/d/x (pages) 2'] } });
  const hp = nouveauHp();
  assert.deepEqual(await hp.quellan.choisirExercices(), [{ fichier: '/d/a.jqz', titre: '' }, { fichier: '/d/B.JCL', titre: '' }]);
  assert.deepEqual(await hp.quellan.choisirExercices(), []);
  assert.equal(await hp.quellan.choisirDossier('/d/x (pages)'), '/d/x (pages) 2');
  const ancien = globalThis.location;
  try {
    globalThis.location = { search: '?f=%2Fd%2Fu%201.vmu' };
    assert.equal(await hp.quellan.fichierDemande(), '/d/u 1.vmu');
    globalThis.location = { search: '' };
    assert.equal(await hp.quellan.fichierDemande(), null);
  } finally {
    globalThis.location = ancien;
  }
});
