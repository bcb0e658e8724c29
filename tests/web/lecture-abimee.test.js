// Damaged files through every kind's reader: cut short, a range of bytes zeroed, another kind's
// file. Each read ends in one of three ways only: the undamaged model, a model with a note of
// what was skipped, or a refusal. And what the teacher then reads, through the host API.
import { test, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { TYPES } from '../../web/src/moteur/registre.js';
import { omissionsDe } from '../../web/src/moteur/lecture.js';
import { construirePaires } from '../../web/src/moteur/jmm/carte.js';
import { lire as lireUnite } from '../../web/src/moteur/masher/fichiers.js';
import { assemblerHp } from '../../web/src/hote/hp.js';
import { GROUPES } from '../../web/src/hote/groupes.js';
import { creerCanal } from '../../web/src/hote/canal.js';
import { installerHote, retirerHote, remise, brancherFactices, debrancherTout } from './aides/hote-factice.js';
import { RACINE, tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());
for (const cle of ['jquiz', 'jcloze', 'jtl', 'jcross', 'jmatch', 'jmix', 'jmm', 'jspeak']) {
  await import(`../../web/src/moteur/${cle}/index.js`);
}
const unites = await import('../../web/src/moteur/unites.js');
const masher = await import('../../web/src/moteur/masher.js');

afterEach(() => {
  retirerHote();
  debrancherTout();
});

const HOTPOT = path.resolve(RACINE, '../shared/fixtures/hotpot');
const fixture = (rel) => new Uint8Array(readFileSync(path.join(HOTPOT, rel)));

// One real or written file per kind, each with several records.
function echantillons() {
  const carte = TYPES.jmm.modeleVide();
  carte.paires = construirePaires({ nom: 'plan.png', w: 400, h: 300 },
    [1, 2, 3, 4, 5].map((i) => ({ x1: i * 10, y1: i * 12, x2: i * 10 + 40, y2: i * 12 + 30, label: `Zone ${i}` })));
  const frise = TYPES.jtl.modeleVide();
  frise.titre = 'Révolutions';
  frise.evenements = ['1789', '1830', '1848', '1871', '1917'].map((date, ordre) =>
    ({ date, label: `Événement de ${date}`, image: null, son: null, ordre }));
  const oral = TYPES.jspeak.modeleVide();
  oral.titre = 'Prononciation';
  oral.items = ['Good morning!', 'How are you?', 'See you tomorrow.', 'Thank you very much.'];
  return {
    jquiz: fixture('jquiz/vocabulaire-fr-multiselect-type4.jqz'),
    jcloze: fixture('jcloze/linearite-fr-img-accented-src.jcl'),
    jmix: fixture('jmix/cable-utp-es-alternates-timer.jmx'),
    jcross: fixture('jcross/metrologie-fr-hyphens-dup-clue.jcw'),
    jmatch: fixture('jmatch/funciones-es-latin1-crlf.jmt'),
    jmm: new Uint8Array(TYPES.jmm.ecrire(carte)),
    jtl: new Uint8Array(Buffer.from(TYPES.jtl.ecrire(frise))),
    jspeak: new Uint8Array(Buffer.from(TYPES.jspeak.ecrire(oral))),
  };
}

// 'egal', 'note' or 'refus', and the model; any other outcome fails the test.
function issue(type, octets, reference) {
  let m;
  try {
    m = TYPES[type].lire(octets);
  } catch (e) {
    assert.ok(e instanceof Error, `${type}: a refusal is an error`);
    return 'refus';
  }
  if (omissionsDe(m).length) return 'note';
  assert.deepEqual(m, reference, `${type}: a model read without a note must be the undamaged one`);
  return 'egal';
}

const tronque = (o, n) => o.slice(0, n);
const zeros = (o, debut, n) => {
  const c = o.slice();
  c.fill(0, debut, Math.min(o.length, debut + n));
  return c;
};

test('truncated or zeroed, every kind gives the same model, a model with a note, or a refusal', () => {
  for (const [type, octets] of Object.entries(echantillons())) {
    const reference = TYPES[type].lire(octets);
    assert.deepEqual(omissionsDe(reference), [], `${type}: the undamaged file has nothing skipped`);
    const vus = { egal: 0, note: 0, refus: 0 };
    const L = octets.length;
    for (let i = 1; i < 24; i++) vus[issue(type, tronque(octets, Math.floor((L * i) / 24)), reference)]++;
    for (const n of [1, 16, 512]) {
      for (let i = 0; i < 20; i++) vus[issue(type, zeros(octets, Math.floor((L * i) / 20), n), reference)]++;
    }
    // Zeroed bytes never pass unnoticed: damage either refuses or is noted.
    assert.ok(vus.refus > 0, `${type}: ${JSON.stringify(vus)}`);
    for (let i = 0; i < 20; i++) {
      const r = issue(type, zeros(octets, Math.floor((L * i) / 20), 16), reference);
      assert.notEqual(r, 'egal', `${type}: 16 zero bytes at ${i}/20 went unnoticed`);
    }
  }
});

test('a map with 512 zero bytes in the middle never opens with zones silently missing', () => {
  const octets = echantillons().jmm;
  const reference = TYPES.jmm.lire(octets);
  for (let debut = 0; debut + 512 < octets.length; debut += 97) {
    let m;
    try {
      m = TYPES.jmm.lire(zeros(octets, debut, 512));
    } catch {
      continue;
    }
    if (m.paires.length !== reference.paires.length) {
      const [note] = omissionsDe(m);
      assert.equal(note && note.genre, 'octets', `zones lost at ${debut} without a note`);
      assert.ok(note.lignes[0] >= 1 && note.lignes[1] >= note.lignes[0]);
    }
  }
});

test('a file of another kind, or XML with another root, is refused by every XML kind', () => {
  const tous = echantillons();
  const autres = {
    jquiz: tous.jcloze, jcloze: tous.jmix, jmix: tous.jcross, jcross: tous.jmatch, jmatch: tous.jquiz,
  };
  const etrangers = ['<?xml version="1.0"?><html><body>page</body></html>', '<?xml version="1.0"?><hotpot-config-file/>'];
  for (const [type, octets] of Object.entries(autres)) {
    assert.throws(() => TYPES[type].lire(octets), Error, type);
    for (const x of etrangers) assert.throws(() => TYPES[type].lire(Buffer.from(x)), /élément racine/, `${type} ${x}`);
  }
});

test('the JSON kinds refuse a record of another shape and note what they left out', () => {
  const fichier = (marqueur, objet) => Buffer.from(`${marqueur}\n${JSON.stringify(objet)}`);
  assert.throws(() => TYPES.jtl.lire(fichier('<!-- variante: jtl -->', { items: ['a'], jsk: {} })), /ne décrit pas une frise/);
  assert.throws(() => TYPES.jspeak.lire(fichier('<!-- variante: jsk -->', { evenements: [] })), /ne décrit pas un exercice VSpeak/);
  const frise = TYPES.jtl.lire(fichier('<!-- variante: jtl -->', {
    titre: 'T', evenements: [{ date: '1' }, 'x', null], medias: [{ nom: 'a.png', source: '/a.png' }, 3],
  }));
  assert.equal(frise.evenements.length, 3);
  assert.deepEqual(omissionsDe(frise), [{ genre: 'elements', nombre: 3 }]);
  const sansListe = TYPES.jtl.lire(fichier('<!-- variante: jtl -->', { titre: 'T', evenements: { date: '1' } }));
  assert.deepEqual(omissionsDe(sansListe), [{ genre: 'structure' }]);
  const oral = TYPES.jspeak.lire(fichier('<!-- variante: jsk -->', { titre: 'T', items: 'Hello' }));
  assert.deepEqual(omissionsDe(oral), [{ genre: 'structure' }]);
  assert.throws(() => lireUnite(Buffer.from('<!-- variante: vmu -->\n[{"fichier":"a.jqz"}]')));
});

// What the teacher reads for each damaged file, opened through the host API as an editor page
// opens it: a French sentence naming the file, never the parser's or the engine's own words.
test('damaged files of every kind and the unit file: a French sentence naming the file', async () => {
  const tous = echantillons();
  const profond = (marqueur) => Buffer.from(`${marqueur}\n{"titre":${'['.repeat(300000)}${']'.repeat(300000)}}`);
  const degats = {
    tronque: (o) => tronque(o, Math.floor(o.length / 2)),
    'autre racine': () => Buffer.from('<?xml version="1.0"?><html><body><p>page</p></body></html>'),
    'imbrication profonde': (o, type) => (type === 'jtl' ? profond('<!-- variante: jtl -->')
      : type === 'jspeak' ? profond('<!-- variante: jsk -->')
        : Buffer.from(`<?xml version="1.0"?>${'<a>'.repeat(100000)}${'</a>'.repeat(100000)}`)),
    'types inattendus': (o, type) => (type === 'jtl' ? Buffer.from('<!-- variante: jtl -->\n{"autre":[1,2]}')
      : type === 'jspeak' ? Buffer.from('<!-- variante: jsk -->\n{"0":true}')
        : Buffer.from(`<?xml version="1.0"?><hotpot-${type}-file><data>1</data><data><<</data></hotpot-${type}-file>`)),
  };
  const noms = { jquiz: 'VQuiz', jcloze: 'VCloze', jmix: 'VMix', jcross: 'VCross', jmatch: 'VMatch', jmm: 'VMap', jtl: 'VLine', jspeak: 'VSpeak' };
  const interdits = /JSON|Parse|xml|call stack|Unexpected|Syntax|tag|element|racine|Maximum|undefined|null/i;
  for (const [type, octets] of Object.entries(tous)) {
    for (const [i, [degat, abimer]] of Object.entries(degats).entries()) {
      brancherFactices({ TYPES });
      installerHote({ remettre_fichier: remise(Buffer.from(abimer(octets, type))), log_erreur: null });
      const hp = assemblerHp(GROUPES, { canal: creerCanal(), android: false });
      const nom = `leçon ${i + 1}.${TYPES[type].ext}`;
      const lu = await hp.lire(type, `/cours/${nom}`);
      const texte = lu.erreur ?? lu.avertissement;
      assert.ok(texte, `${type} ${degat}: nothing said`);
      assert.ok(texte.startsWith(`« ${nom} » `), `${type} ${degat}: ${texte}`);
      if (lu.erreur) assert.ok(texte.includes(`fichier ${noms[type]} lisible`), texte);
      assert.doesNotMatch(texte, interdits, `${type} ${degat}`);
      retirerHote();
      debrancherTout();
    }
  }
  // The unit file, through the unit tool's member.
  for (const contenu of ['<!-- variante: vmu -->\n{"titre": "U", "exer', '<!-- variante: vmu -->\n[1,2]', 'pas une unité',
    `<!-- variante: vmu -->\n{"x":${'['.repeat(300000)}${']'.repeat(300000)}}`]) {
    brancherFactices({ TYPES, unites, masher });
    const hote = installerHote({ quellan_lire: Buffer.from(contenu).toString('base64'), info: null, log_erreur: null });
    const hp = assemblerHp(GROUPES, { canal: creerCanal(), android: false });
    assert.equal(await hp.quellan.ouvrir('/cours/unite.vmu'), null);
    const [{ texte }] = hote.args('info');
    assert.equal(texte, "« unite.vmu » n'est pas une unité lisible : elle est peut-être abîmée ou d'une autre version.");
    retirerHote();
    debrancherTout();
  }
});
