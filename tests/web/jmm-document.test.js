// The map file: zones and picture through the bytes of a .jmt file and back, for the editor
// and for the page generator; which files the map reader takes; well-formed XML.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { Buffer } from 'buffer/index.js';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { TYPES } from '../../web/src/moteur/registre.js';
import { construirePaires, lirePaires, lireCarte, pairesSuivies } from '../../web/src/moteur/jmm/carte.js';
import { brancher } from '../../web/src/hote/dependances.js';
import { typeDuFichier } from '../../web/src/hote/exercices.js';
import { RACINE, tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());
await import('../../web/src/moteur/jmm/index.js');
const VMap = TYPES.jmm;
brancher({ TYPES });
const TMP = mkdtempSync(path.join(tmpdir(), 'vmap-'));
after(() => rmSync(TMP, { recursive: true, force: true }));
const JMATCH = path.resolve(RACINE, '../shared/fixtures/hotpot/jmatch');

const PAS_CARTE = "Ce fichier n'est pas une image interactive (JMM).";
const IMAGE = { nom: 'carte.png', w: 400, h: 300 };
const zone = (x1, y1, x2, y2, label) => ({ x1, y1, x2, y2, label });

function carte(image, zones, format = 'jmm') {
  const m = VMap.modeleVide();
  m.format = format;
  m.paires = construirePaires(image, zones);
  return m;
}

// Saved and read again: what the editor and the generator each find in the file.
function allerRetour(m) {
  const lu = VMap.lire(VMap.ecrire(m));
  return { lu, editeur: lirePaires(lu.paires, null), page: lireCarte(lu.paires) };
}

test('zones and picture come back from the file bytes, for the editor and the page', () => {
  const cas = [
    ['& " < > in a label', IMAGE, [zone(10, 20, 110, 80, 'A & "B" <i>c</i> > d')]],
    ['blanks in the picture name', { nom: 'plan de ville.png', w: 640, h: 480 }, [zone(0, 0, 640, 480, 'Tout')]],
    ['corners given right to left', IMAGE, [zone(300, 200, 100, 50, 'Inversée')]],
    ['several zones keep their order', IMAGE, [zone(1, 2, 3, 4, 'un'), zone(5, 6, 70, 80, 'deux'), zone(9, 9, 99, 99, 'trois')]],
    ['a "[strong]" typed in a label', IMAGE, [zone(5, 5, 50, 50, '[strong] été €')]],
  ];
  for (const [nom, image, zones] of cas) {
    for (const format of ['jmm', 'jhs', 'jct']) {
      const { lu, editeur, page } = allerRetour(carte(image, zones, format));
      assert.equal(lu.format, format, nom);
      assert.deepEqual(editeur.zones, zones, nom);
      assert.deepEqual(page.zones, zones, nom);
      assert.deepEqual({ nom: editeur.image.nom, w: editeur.image.w, h: editeur.image.h }, image, nom);
      assert.deepEqual([page.src, page.w, page.h], [image.nom, image.w, image.h], nom);
      assert.equal(VMap.imageJmm(lu), image.nom, nom);
    }
  }
});

test('pair 0 carries the picture and the image map; each zone pair its area and its label', () => {
  const paires = construirePaires({ nom: 'plan de ville.png', w: 640, h: 480 }, [zone(1, 2, 30, 40, 'R&D "x"'), zone(5, 6, 7, 8, '')]);
  const area1 = '<area shape="rect" coords="1,2,30,40" alt="R&amp;D &quot;x&quot;" href="#" />';
  const area2 = '<area shape="rect" coords="5,6,7,8" alt="" href="#" />';
  assert.deepEqual(paires, [
    {
      g: `<img src="plan de ville.png" alt="plan de ville.png" width="640" height="480" usemap="#map" />\n<map name="map">\n${area1}\n${area2}\n</map>`,
      gfixe: true,
      d: '\u00a0\u00a0\u00a0',
      dfixe: false,
    },
    { g: area1, gfixe: true, d: 'R&D "x"', dfixe: false },
    { g: area2, gfixe: true, d: '', dfixe: false },
  ]);
});

test('pairs made again after each edit of zones changed in place equal pairs made from nothing', () => {
  const image = { nom: 'carte.png', w: 400, h: 300 };
  const zones = [zone(1, 2, 30, 40, 'un'), zone(5, 6, 70, 80, 'deux'), zone(9, 9, 99, 99, 'trois')];
  // A label the editor would not make, whose text changes while the object stays.
  const variable = { texte: 'avant', toString() { return this.texte; } };
  const etapes = [
    ['unchanged', () => {}],
    ['a label typed', () => { zones[1].label += 's'; }],
    ['a label with & " < >', () => { zones[0].label = 'A & "B" <i>'; }],
    ['a corner moved', () => { zones[2].x2 = 120; }],
    ['corners swapped', () => { Object.assign(zones[0], { x1: 30, x2: 1 }); }],
    ['a coordinate that is a text', () => { zones[1].y1 = '6'; }],
    ['a zone added', () => { zones.push(zone(0, 0, 10, 10, '')); }],
    ['a zone removed in the middle', () => { zones.splice(1, 1); }],
    ['two zones swapped', () => { zones.reverse(); }],
    ['a zone replaced by the same values', () => { zones[0] = { ...zones[0] }; }],
    ['the picture renamed', () => { image.nom = 'plan de ville.png'; }],
    ['the picture resized', () => { image.w = 640.4; }],
    ['no picture name', () => { image.nom = '  '; }],
    ['a picture again, a zone changed meanwhile', () => { image.nom = 'carte.png'; zones[0].label = 'revenu'; }],
    ['an object label', () => { zones[1].label = variable; }],
    ['the object label changed inside', () => { variable.texte = 'après'; }],
    ['every zone gone', () => { zones.length = 0; }],
    ['zones back', () => { zones.push(zone(3, 3, 4, 4, 'x'), zone(5, 5, 6, 6, 'y')); }],
  ];
  const suivies = pairesSuivies();
  for (const [nom, faire] of etapes) {
    faire();
    assert.deepEqual(suivies(image, zones), construirePaires(image, zones), nom);
  }
});

test('no picture means no pairs; a picture without zones keeps pair 0 alone', () => {
  const sans = allerRetour(carte(null, [zone(1, 1, 50, 50, 'perdue')]));
  assert.deepEqual(sans.lu.paires, []);
  assert.deepEqual(sans.editeur, { zones: [], image: null });
  assert.deepEqual(sans.page, { src: '', w: 0, h: 0, zones: [] });

  const seule = allerRetour(carte(IMAGE, []));
  assert.equal(seule.lu.paires.length, 1);
  assert.deepEqual(seule.editeur.zones, []);
  assert.deepEqual(seule.editeur.image, IMAGE);
  assert.equal(VMap.imageJmm(seule.lu), 'carte.png');
});

test('older and hand-made pairs: a path in src, single quotes, pairs without coordinates', () => {
  const cas = [
    ['a Windows path', `<img src="images\\plan.png" width="300" height="200" usemap="#map" />`, 'images\\plan.png', 'plan.png', 300, 200],
    ['a relative path, single quotes', `<IMG alt='x' SRC='../img/plan.gif' width='30' height='20'>`, '../img/plan.gif', 'plan.gif', 30, 20],
    ['no size', '<img src="p.jpg" />', 'p.jpg', 'p.jpg', 0, 0],
    ['no picture at all', 'texte', '', '', 0, 0],
  ];
  for (const [nom, g0, src, court, w, h] of cas) {
    const paires = [
      { g: g0, gfixe: true, d: '', dfixe: false },
      { g: '<area shape="rect" coords=" 10 , -2,30 ,40" href="#" />', gfixe: true, d: 'Zone A', dfixe: false },
      { g: 'a pair without coordinates', gfixe: false, d: 'pas une zone', dfixe: false },
      { g: '<area coords="1,2,3" />', gfixe: true, d: 'trois nombres', dfixe: false },
      { g: "<area shape='rect' coords='5,6,7,8' />", gfixe: true, d: 'Zone B', dfixe: false },
    ];
    const m = VMap.modeleVide();
    m.paires = paires;
    const lu = VMap.lire(VMap.ecrire(m));
    const attendues = [zone(10, -2, 30, 40, 'Zone A'), zone(5, 6, 7, 8, 'Zone B')];
    assert.deepEqual(lireCarte(lu.paires), { src, w, h, zones: attendues }, nom);
    const editeur = lirePaires(lu.paires, { dataUrl: 'data:image/png;base64,AA==', source: '/x/plan.png' });
    assert.deepEqual(editeur.zones, attendues, nom);
    assert.deepEqual(editeur.image, { dataUrl: 'data:image/png;base64,AA==', source: '/x/plan.png', nom: court, w, h }, nom);
  }
});

test('the map reader takes exactly the files the host sends to the map editor', () => {
  const modele = VMap.ecrire(carte(IMAGE, [zone(1, 1, 20, 20, 'a')]));
  const texte = Buffer.from(modele).toString('latin1');
  const sansCommentaire = texte.replace(/<!-- variante-affichage: jmm -->\n/, '');
  assert.notEqual(sansCommentaire, texte);
  const { cas } = JSON.parse(readFileSync(new URL('../donnees/est-jmm.json', import.meta.url), 'utf8'));
  let lus = 0;
  for (const [commentaire, carteAttendue, pourquoi] of cas) {
    const octets = Buffer.from(sansCommentaire.replace('</hotpot-jmatch-file>', commentaire + '\n</hotpot-jmatch-file>'), 'latin1');
    if (!carteAttendue) {
      assert.throws(() => VMap.lire(octets), { message: PAS_CARTE }, pourquoi);
      continue;
    }
    // A map whose comment the XML parser refuses (a VT byte, "--" inside) fails as any
    // unreadable file does, never as "not a map".
    try {
      const m = VMap.lire(octets);
      assert.ok(['jmm', 'jhs', 'jct'].includes(m.format), pourquoi);
      assert.equal(m.paires.length, 2, pourquoi);
      lus++;
    } catch (e) {
      assert.notEqual(e.message, PAS_CARTE, pourquoi);
    }
  }
  assert.ok(lus >= 6, `${lus} maps read`);
});

test('the real matching files are no maps: refused here, left to VMatch', () => {
  const noms = readdirSync(JMATCH).filter((n) => n.endsWith('.jmt'));
  assert.equal(noms.length, 2);
  for (const nom of noms) {
    const octets = readFileSync(path.join(JMATCH, nom));
    assert.throws(() => VMap.lire(octets), { message: PAS_CARTE }, nom);
    assert.equal(typeDuFichier(nom, octets), 'jmatch', nom);
    assert.ok(TYPES.jmatch.lire(octets).paires.length > 0, nom);
  }
  const carteOctets = VMap.ecrire(carte(IMAGE, [zone(1, 1, 20, 20, 'a')], 'jct'));
  assert.equal(typeDuFichier('ville.jmt', carteOctets), 'jmm');
});

test('a new map: the map defaults over the matching ones, no pairs', () => {
  const m = VMap.modeleVide();
  assert.equal(m.format, 'jmm');
  assert.deepEqual(m.paires, []);
  assert.equal(m.jm.instructions, 'Place the labels on the correct areas.');
  assert.equal(m.jm['exercise-subtitle'], '');
  assert.deepEqual([m.jm['guess-correct'], m.jm['guess-incorrect']], ['Correct!', 'Try again.']);
  assert.deepEqual([m.g['user-string-1'], m.g['user-string-2'], m.g['user-string-3']], ['0.4*0.4', '1em', '0']);
  // Two new maps share nothing.
  VMap.modeleVide().jm.instructions = 'changé';
  assert.equal(VMap.modeleVide().jm.instructions, 'Place the labels on the correct areas.');
});

test('written map files are well-formed XML for xmllint', () => {
  const cas = [
    ['zones', carte({ nom: 'plan de ville.png', w: 640, h: 480 }, [zone(1, 2, 30, 40, 'A & "B" <c> Ω'), zone(9, 8, 7, 6, '')])],
    ['picture alone', carte(IMAGE, [], 'jhs')],
    ['nothing', carte(null, [], 'jct')],
  ];
  for (const [nom, m] of cas) {
    const fichier = path.join(TMP, nom + '.jmt');
    writeFileSync(fichier, VMap.ecrire(m));
    execFileSync('xmllint', ['--noout', fichier]);
  }
});
