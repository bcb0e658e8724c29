// Where the page has a native XML parser, the readers use it for files it reads without
// error, and xmldom for the rest. Either way the reading is the same: jsdom's parser
// stands in for the page's here, against xmldom alone.
import { test, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { JSDOM } from 'jsdom';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { TYPES } from '../../web/src/moteur/registre.js';
import { lireXml } from '../../web/src/moteur/xml.js';
import { lireJms } from '../../web/src/moteur/masher/fichiers.js';
import { RACINE, tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());
const GENRES = ['jquiz', 'jcloze', 'jtl', 'jcross', 'jmatch', 'jmix', 'jmm', 'jspeak'];
for (const cle of GENRES) await import(`../../web/src/moteur/${cle}/index.js`);

const fenetre = new JSDOM('').window;
let appels = 0;
class Natif extends fenetre.DOMParser {
  parseFromString(texte, type) {
    appels++;
    return super.parseFromString(texte, type);
  }
}
afterEach(() => delete globalThis.DOMParser);

// The reading with xmldom alone, then with the native parser present, and whether the
// native parser's document was kept.
function deuxLectures(lire, octets) {
  delete globalThis.DOMParser;
  let seul;
  try {
    seul = { modele: lire(octets) };
  } catch (e) {
    seul = { erreur: e.message };
  }
  globalThis.DOMParser = Natif;
  let natif;
  try {
    natif = { modele: lire(octets) };
  } catch (e) {
    natif = { erreur: e.message };
  }
  let garde = false;
  try {
    garde = lireXml(octets).doc instanceof fenetre.Document;
  } catch {
    // xmldom's refusal, in both readings alike.
  }
  delete globalThis.DOMParser;
  return { seul, natif, garde };
}

const HOTPOT = path.resolve(RACINE, '../shared/fixtures/hotpot');
const LECTEURS = { jcl: TYPES.jcloze.lire, jcw: TYPES.jcross.lire, jmt: TYPES.jmatch.lire, jmx: TYPES.jmix.lire, jqz: TYPES.jquiz.lire, jms: lireJms };

function fichiers(dossier) {
  return readdirSync(dossier).flatMap((n) => {
    const p = path.join(dossier, n);
    return statSync(p).isDirectory() ? fichiers(p) : n.endsWith('.md') ? [] : [p];
  });
}

test('teachers’ real files and every kind’s own file read the same through the native parser', () => {
  const cas = fichiers(HOTPOT).map((f) => [path.relative(HOTPOT, f), LECTEURS[path.extname(f).slice(1)], new Uint8Array(readFileSync(f))]);
  assert.ok(cas.length >= 16, `fixtures: ${cas.length}`);
  for (const k of GENRES) {
    const m = TYPES[k].modeleVide();
    m.titre = 'Été & <b>"ça"</b>\r\n&nbsp;Ω';
    cas.push([k, TYPES[k].lire, TYPES[k].ecrire(m)]);
  }
  for (const [nom, lire, octets] of cas) {
    assert.ok(lire, nom);
    const avant = appels;
    const { seul, natif, garde } = deuxLectures(lire, octets);
    assert.ok(seul.modele, `${nom}: ${seul.erreur}`);
    // Some kinds write JSON: no XML parser reads those.
    if (/^\s*<[?a-z]/i.test(Buffer.from(octets).toString('latin1'))) assert.ok(appels > avant && garde, `${nom}: the native parser's document`);
    assert.deepEqual(natif, seul, nom);
  }
});

test('what the native parser refuses or would expand goes to xmldom, read as before', () => {
  const quiz = (corps, avant = '') => Buffer.from(`<?xml version="1.0"?>${avant}<hotpot-jquiz-file><data><title>${corps}</title>` +
    '<questions><question-record><question>Q ?</question><answers><answer><text>oui</text><correct>1</correct></answer></answers></question-record></questions></data></hotpot-jquiz-file>', 'latin1');
  const cas = [
    ['an HTML entity left unescaped', quiz('Caf&eacute; &nbsp;ici')],
    ['a declared entity', quiz('&e;', '<!DOCTYPE hotpot-jquiz-file [<!ENTITY e "BOUM">]>')],
    ['text after the root', Buffer.concat([quiz('Titre'), Buffer.from('reste')])],
    ['bytes zeroed in the middle', Buffer.from(quiz('Titre très long').toString('latin1').replace('très', '\0\0\0\0'), 'latin1')],
    ['a tag left open', Buffer.from(quiz('Titre').toString('latin1').replace('</question>', ''), 'latin1')],
    ['another kind’s file', TYPES.jcloze.ecrire(TYPES.jcloze.modeleVide())],
  ];
  for (const [nom, octets] of cas) {
    const { seul, natif, garde } = deuxLectures(TYPES.jquiz.lire, octets);
    assert.ok(!garde || nom === 'another kind’s file', nom);
    assert.deepEqual(natif, seul, nom);
  }
  // The entity stays as written; a declared one is not expanded.
  assert.equal(deuxLectures(TYPES.jquiz.lire, cas[0][1]).natif.modele.titre, 'Caf&eacute; \u00a0ici');
  assert.equal(deuxLectures(TYPES.jquiz.lire, cas[1][1]).natif.modele.titre, '&e;');
});
