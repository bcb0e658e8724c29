import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { TYPES, CLES, enregistrerType, definirHabillage, estJmm } from '../../web/src/moteur/registre.js';
import { Buffer } from 'buffer/index.js';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { demarrer } from '../../web/src/hote/demarrage.js';
// The editors' connections: the start-up reads the configuration through the real engine.
import '../../web/src/hote/branchements.js';
import Defauts, { texteCfg } from '../../web/src/moteur/defauts.js';
import { latin1 } from '../../web/src/moteur/communs.js';
import { tableMoteur, StockageMemoire } from './outils-moteur.js';

const stockage = new StockageMemoire();
globalThis.localStorage = stockage;
const TABLE = await tableMoteur();

// A kind module double that records how it was called.
function module(nom) {
  return {
    templates: '/moteur/templates/' + nom,
    modeleVide: () => ({ nom }),
    lire: () => ({ nom }),
    ecrire: () => new Uint8Array([1]),
    genererHtm: (modele, ...autres) => `<html><head></head><body>${nom}:${autres.join(',')}</body></html>`,
  };
}

test('kinds register as they land and stay in the table order', () => {
  assert.deepEqual(CLES, ['jmatch', 'jquiz', 'jcloze', 'jmix', 'jcross', 'jmm', 'jtl', 'jspeak']);
  assert.deepEqual(Object.keys(TYPES), []);
  const tenu = TYPES;
  enregistrerType('jspeak', module('jspeak'));
  enregistrerType('jcloze', module('jcloze'));
  enregistrerType('jmm', module('jmm'));
  enregistrerType('jmatch', module('jmatch'));
  assert.deepEqual(Object.keys(tenu), ['jmatch', 'jcloze', 'jmm', 'jspeak']);
  const cas = [
    ['jmatch', 'VMatch', 'jmt', 'Fichiers VMatch (*.jmt)', 'editeur-jmatch.html'],
    ['jcloze', 'VCloze', 'jcl', 'Fichiers VCloze (*.jcl)', 'editeur-jcloze.html'],
    ['jmm', 'VMap', 'jmt', 'Images interactives (*.jmt)', 'editeur-jmm.html'],
    ['jspeak', 'VSpeak', 'jsk', 'Fichiers VSpeak (*.jsk)', 'editeur-jspeak.html'],
  ];
  for (const [cle, nom, ext, filtre, page] of cas) {
    assert.deepEqual([TYPES[cle].nom, TYPES[cle].ext, TYPES[cle].filtre, TYPES[cle].page], [nom, ext, filtre, page]);
    assert.equal(TYPES[cle].templates, '/moteur/templates/' + cle);
    assert.deepEqual(TYPES[cle].modeleVide(), { nom: cle });
  }
  assert.equal(typeof TYPES.jmm.estJmm, 'function');
  assert.equal(TYPES.jmatch.estJmm, undefined);
});

test('registration refuses unknown kinds and incomplete modules', () => {
  assert.throws(() => enregistrerType('jpdf', module('x')), { message: 'type inconnu : jpdf' });
  const incomplet = module('jquiz');
  delete incomplet.ecrire;
  assert.throws(() => enregistrerType('jquiz', incomplet), /ecrire/);
  assert.equal('jquiz' in TYPES, false);
});

test('every page but the oral one goes through the skin step', () => {
  assert.throws(() => TYPES.jcloze.genererHtm({ g: {} }), /habillage/);
  assert.equal(TYPES.jspeak.genererHtm({}), '<html><head></head><body>jspeak:</body></html>');
  const vus = [];
  definirHabillage((page, g) => {
    vus.push(g);
    return page.replace('</head>', '<style>/*skin*/</style></head>');
  });
  const g = { 'page-look': 'tuiles' };
  assert.equal(TYPES.jcloze.genererHtm({ g }, 'a', 2), '<html><head><style>/*skin*/</style></head><body>jcloze:a,2</body></html>');
  assert.equal(vus[0], g);
  assert.ok(!TYPES.jspeak.genererHtm({ g }).includes('skin'));
});

test('map files are told by their first display comment (the host reads the same table)', () => {
  const { cas } = JSON.parse(readFileSync(new URL('../donnees/est-jmm.json', import.meta.url), 'utf8'));
  for (const [texte, attendu, pourquoi] of cas) assert.equal(estJmm(Buffer.from(texte, 'latin1')), attendu, pourquoi);
  assert.equal(estJmm(new Uint8Array([0xe9, 0xff])), false);
  assert.equal(estJmm(undefined), false);
  // A map of thousands of zones: the comment comes after megabytes of accented text.
  const long = 'é'.repeat(3 * 1024 * 1024);
  assert.equal(estJmm(Buffer.from(`${long}<!-- variante-affichage: jhs -->`, 'latin1')), true);
  assert.equal(estJmm(Buffer.from(`${long}<!-- variante-affichage: liste -->`, 'latin1')), false);
  assert.equal(estJmm(new TextEncoder().encode(`${long}<!-- variante-affichage: jct -->`)), true);
});

test('page start: the user configuration comes from the host value, else from local storage', () => {
  // The page entry's start-up with the real engine behind it.
  const demarrerAvec = (cfgB64) => {
    installerFichiers(TABLE);
    demarrer({ __VM_CFG_B64: cfgB64, location: { href: 'velmora://localhost/accueil.html' } });
  };
  const cfg = (texte) => latin1(texteCfg({ jquiz: { 'guess-correct': texte }, global: {} }));
  stockage.setItem('vm-fichier:/user/english8.cfg', Buffer.from(cfg('gardé'), 'latin1').toString('base64'));
  demarrerAvec(undefined);
  assert.equal(Defauts.cheminCfgUtilisateur(), '/user/english8.cfg');
  assert.equal(Defauts.reglagesDefaut('jquiz')['guess-correct'], 'gardé');

  const b64 = Buffer.from(cfg('de l’hôte'), 'latin1').toString('base64');
  demarrerAvec(b64);
  assert.equal(Defauts.reglagesDefaut('jquiz')['guess-correct'], 'de l’hôte');
  assert.equal(stockage.getItem('vm-fichier:/user/english8.cfg'), b64);
});

test('the published byte buffer converts base64, UTF-8 and ISO-8859-1', () => {
  const B = Buffer;
  assert.equal(B.from('é✔').toString('base64'), 'w6ninJQ=');
  assert.equal(B.from('6Q==', 'base64').toString('latin1'), 'é');
  assert.deepEqual([...B.from('é', 'latin1')], [0xe9]);
  assert.equal(B.from([0xc3, 0xa9]).toString('utf8'), 'é');
});
