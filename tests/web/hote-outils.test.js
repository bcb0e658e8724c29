// Helpers of the page entry: names, paths, kinds, media lists, player inlining, base64.
import { test, describe, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { titreEnNom, nomSeul, dossierDe, nomPourEnregistrer, nomPourSortie } from '../../web/src/hote/noms.js';
import { versBase64, depuisBase64 } from '../../web/src/hote/base64.js';
import {
  typeDuFichier,
  sectionDe,
  listeMedias,
  imageJmmDe,
  integrerPlayer,
} from '../../web/src/hote/exercices.js';
import { brancherFactices, debrancherTout } from './aides/hote-factice.js';

afterEach(debrancherTout);

describe('titreEnNom', () => {
  const cas = [
    ['Leçon 1: a/b?', 'Leçon 1_ a_b_'],
    ['a<b>c"d\\e|f*g', 'a_b_c_d_e_f_g'],
    ['tab\there\u0001', 'tab_here_'],
    ['  Été à Noël  ', 'Été à Noël'],
    ['fin... . ', 'fin'],
    ['', 'exercice'],
    ['    ', 'exercice'],
    ['...', 'exercice'],
    [undefined, 'exercice'],
    [null, 'exercice'],
    [42, '42'],
  ];
  for (const [titre, attendu] of cas) {
    test(`${JSON.stringify(titre)} -> ${attendu}`, () => assert.equal(titreEnNom(titre), attendu));
  }
});

test('nomSeul and dossierDe split on either separator', () => {
  const cas = [
    // chemin, nomSeul, dossierDe
    ['/d/exo.jqz', 'exo.jqz', '/d'],
    ['C:\\Users\\x\\exo.jcl', 'exo.jcl', 'C:\\Users\\x'],
    ['C:\\a/b\\c.jmt', 'c.jmt', 'C:\\a/b'],
    ['exo.jqz', 'exo.jqz', 'exo.jqz'],
    ['/d/', '', '/d'],
    [undefined, '', ''],
  ];
  for (const [chemin, nom, dossier] of cas) {
    assert.equal(nomSeul(chemin), nom, `nomSeul(${chemin})`);
    assert.equal(dossierDe(chemin), dossier, `dossierDe(${chemin})`);
  }
});

test('proposed names come from the path, else from the title', () => {
  assert.equal(nomPourEnregistrer('/d/exo.jqz', 'Titre', 'jqz'), 'exo.jqz');
  assert.equal(nomPourSortie('/d/exo.jqz', 'Titre', '.htm'), 'exo.htm');
  assert.equal(nomPourSortie('/d/exo.jqz', 'Titre', '.zip'), 'exo.zip');
  assert.equal(nomPourSortie('C:\\v1.2\\exo', 'T', '.htm'), 'exo.htm');
  assert.equal(nomPourEnregistrer('', 'Leçon 1: a/b?', 'jqz'), 'Leçon 1_ a_b_.jqz');
  assert.equal(nomPourEnregistrer(null, '...', 'jcl'), 'exercice.jcl');
  assert.equal(nomPourSortie(null, 'Quiz', '.htm'), 'Quiz.htm');
  assert.equal(nomPourSortie(undefined, '', '.zip'), 'exercice.zip');
});

test('base64 both ways; text is encoded as UTF-8', () => {
  // The editors' script connects the byte class these answer in.
  brancherFactices();
  assert.equal(versBase64('é'), 'w6k=');
  assert.equal(versBase64(new Uint8Array([0, 255, 1])), 'AP8B');
  assert.deepEqual([...depuisBase64('AP8B')], [0, 255, 1]);
  const vue = new Uint8Array([9, 8, 7, 6]).subarray(1, 3);
  assert.equal(versBase64(vue), versBase64(new Uint8Array([8, 7])));
  // The platform's decoder where the text is plain base64, the lenient one elsewhere: the same
  // bytes either way.
  const cas = [
    ['', []],
    ['AP8B', [0, 255, 1]],
    ['AP8', [0, 255]],
    ['AP8=', [0, 255]],
    ['AP8B\nAA==', [0, 255, 1, 0]],
    ['-_8B', [251, 255, 1]],
    ['AP8B=AA==', [0, 255, 1]],
    ['A', []],
    ['w6k', [0xc3, 0xa9]],
  ];
  for (const [texte, octets] of cas) {
    const lu = depuisBase64(texte);
    assert.deepEqual([...lu], octets, JSON.stringify(texte));
    assert.equal(lu.toString('latin1'), Buffer.from(octets).toString('latin1'), JSON.stringify(texte));
  }
  const grand = Uint8Array.from({ length: 300001 }, (_, i) => (i * 7919) % 256);
  assert.deepEqual(depuisBase64(versBase64(grand)), Buffer.from(grand));
});

describe('typeDuFichier', () => {
  const carte = Buffer.from('<x><!--variante-affichage:jmm--></x>');
  const simple = Buffer.from('<x/>');
  const cas = [
    ['/d/a.JMT', carte, 'jmm'],
    ['/d/a.jmt', simple, 'jmatch'],
    ['/d/u.VMU', simple, 'quellan'],
    ['/d/u.jms', simple, 'quellan'],
    ['/d/q.jqz', simple, 'jquiz'],
    ['/d/q.JCL', simple, 'jcloze'],
    ['/d/q.jmx', simple, 'jmix'],
    ['/d/q.jcw', simple, 'jcross'],
    ['/d/q.jtl', simple, 'jtl'],
    ['/d/q.jsk', carte, 'jspeak'],
    ['/d/notes.txt', simple, null],
    ['jqz', simple, null],
    ['/d.jqz/sans', simple, null],
  ];
  for (const [chemin, octets, attendu] of cas) {
    test(`${chemin} -> ${attendu}`, () => {
      brancherFactices();
      assert.equal(typeDuFichier(chemin, octets), attendu);
    });
  }
});

test('sectionDe: the map kind uses the matching section', () => {
  assert.equal(sectionDe('jmm'), 'jmatch');
  assert.equal(sectionDe('jquiz'), 'jquiz');
  assert.equal(sectionDe('jtl'), 'jtl');
});

test('listeMedias keeps source, nom and dossier, with "sounds" for a missing folder', () => {
  const modele = {
    medias: [
      { source: '/a/s.mp3', nom: 's.mp3', extra: 1 },
      { source: '/a/i.png', nom: 'i.png', dossier: null },
      { source: '/a/v.mp4', nom: 'v.mp4', dossier: 'videos' },
      { source: '/a/r.mp3', nom: 'r.mp3', dossier: '' },
    ],
  };
  assert.deepEqual(listeMedias(modele), [
    { source: '/a/s.mp3', nom: 's.mp3', dossier: 'sounds' },
    { source: '/a/i.png', nom: 'i.png', dossier: 'sounds' },
    { source: '/a/v.mp4', nom: 'v.mp4', dossier: 'videos' },
    { source: '/a/r.mp3', nom: 'r.mp3', dossier: '' },
  ]);
  assert.deepEqual(listeMedias({}), []);
  assert.deepEqual(listeMedias(undefined), []);
});

test('imageJmmDe: only a map with a picture, named after the first pair when it can', () => {
  brancherFactices();
  const avecPaire = { paires: ['carte.png'], jmmImage: { nom: 'autre.png', dataUrl: 'data:image/png;base64,QUJD' } };
  assert.deepEqual(imageJmmDe('jmm', avecPaire), { nom: 'carte.png', source: 'QUJD' });
  const sansPaire = { paires: [], jmmImage: { nom: 'autre.png', dataUrl: 'data:image/png;base64,QUJD,reste' } };
  assert.deepEqual(imageJmmDe('jmm', sansPaire), { nom: 'autre.png', source: 'QUJD' });
  assert.equal(imageJmmDe('jmatch', avecPaire), null);
  assert.equal(imageJmmDe('jmm', { jmmImage: { nom: 'x.png', dataUrl: '' } }), null);
  assert.equal(imageJmmDe('jmm', {}), null);
});

test('integrerPlayer puts the player inline at every tag, reading it at each call', () => {
  const { fs } = brancherFactices();
  fs.writeFileSync('/moteur/templates/player4.js', Buffer.from("var p = '$&$1';"));
  const tag = '<script src="player4.js"></script>';
  const page = `<head>${tag}</head><body>${tag}</body>`;
  const attendu = "<script>\nvar p = '$&$1';\n</script>";
  assert.equal(integrerPlayer(page), `<head>${attendu}</head><body>${attendu}</body>`);
  assert.equal(integrerPlayer('<p>rien</p>'), '<p>rien</p>');
  assert.equal(integrerPlayer('<script src="player4.js" ></script>'), '<script src="player4.js" ></script>');
  fs.writeFileSync('/moteur/templates/player4.js', Buffer.from('v2'));
  assert.equal(integrerPlayer(tag), '<script>\nv2\n</script>');
});
