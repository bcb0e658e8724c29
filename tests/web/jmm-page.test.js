// The map page generator where text can slip: the zone data in the script, the literal
// markers, the subtitle of each mode, the timer's seconds, the picture's attributes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import vm from 'node:vm';
import { installerFichiers } from '../../web/src/moteur/fichiers-virtuels.js';
import { modeleVide } from '../../web/src/moteur/jmm/document.js';
import { genererCarte } from '../../web/src/moteur/jmm/page.js';
import { construirePaires } from '../../web/src/moteur/jmm/carte.js';
import { tableMoteur } from './outils-moteur.js';

installerFichiers(await tableMoteur());

function page(format, zones, modif = () => {}, image = { nom: 'carte.png', w: 400, h: 300 }) {
  const m = modeleVide();
  m.format = format;
  m.paires = construirePaires(image, zones);
  modif(m);
  return genererCarte(m);
}

// The page's own script elements, run in a bare context: what the pupil's browser reads.
function variables(html, noms) {
  const scripts = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m) => m[1]);
  const contexte = { document: { addEventListener() {} }, window: { addEventListener() {} }, addEventListener() {} };
  vm.createContext(contexte);
  for (const s of scripts) vm.runInContext(s, contexte);
  return Object.fromEntries(noms.map((n) => [n, vm.runInContext(n, contexte)]));
}

const PIEGE = 'a</script><b>x</b> [strong] [inclTimer]<!-- ’ \\ \'';

test('the zone data: one statement per mode, "</" written "<\\/", labels as typed', () => {
  const zones = [{ x1: 300, y1: 10, x2: 100, y2: 90, label: PIEGE }, { x1: 1, y1: 2, x2: 3, y2: 4, label: 'B' }];
  for (const [format, nom] of [['jmm', 'JMM'], ['jhs', 'JMM'], ['jct', 'JCT']]) {
    const html = page(format, zones);
    const ligne = html.split('\n').find((l) => l.startsWith(`var ${nom} = `));
    assert.ok(ligne && ligne.endsWith(';'), format);
    assert.ok(!ligne.includes('</'), format);
    assert.ok(!html.includes(`var ${nom === 'JMM' ? 'JCT' : 'JMM'} = `), format);
    const { [nom]: donnees } = variables(html, [nom]);
    assert.deepEqual(JSON.parse(JSON.stringify(donnees)), { w: 400, h: 300, zones }, format);
  }
});

test('the literal markers of the scripts, read back by the page', () => {
  const cas = [
    ['defaults', (m) => m, { Casse: false, CardFontSize: '1em', PracticeMode: false, DefaultRight: 'Correct!', DefaultWrong: 'Try again.' }],
    ['case-sensitive, practice, card size', (m) => Object.assign(m.jm, { 'case-sensitive': '1' }) && Object.assign(m.g, { 'user-string-2': '1.6em', 'user-string-3': '1' }),
      { Casse: true, CardFontSize: '1.6em', PracticeMode: true }],
    ['an empty card size is 1em', (m) => Object.assign(m.g, { 'user-string-2': '  ' }), { CardFontSize: '1em' }],
    ['texts holding quotes and markers', (m) => {
      Object.assign(m.jm, { 'guess-correct': PIEGE, 'guess-incorrect': 'Non [strTimesUp]' });
      Object.assign(m.g, { 'your-score-is': "Score d'élève : ", 'times-up': '[strong] fini' });
    }, { DefaultRight: PIEGE, DefaultWrong: 'Non [strTimesUp]', YourScoreIs: "Score d'élève : ", TimesUpText: '[strong] fini' }],
  ];
  for (const [nom, modif, attendu] of cas) {
    const html = page('jct', [{ x1: 0, y1: 0, x2: 9, y2: 9, label: 'z' }], modif);
    assert.ok(!/\[(bool|str)[A-Za-z]/.test(html.replace(/\[strong\]|\[strTimesUp\]/g, '')), nom);
    assert.deepEqual(variables(html, Object.keys(attendu)), attendu, nom);
  }
});

test('the subtitle: the matching stock subtitle becomes the mode name in each map format', () => {
  const sousTitre = (format, texte) => {
    const html = page(format, [], (m) => {
      m.jm['exercise-subtitle'] = texte;
    });
    const h3 = /<h3 class="ExerciseSubtitle">([\s\S]*?)<\/h3>/.exec(html);
    return h3 ? h3[1] : null;
  };
  const cas = [
    ['jhs', "Exercice d'association", 'Hotspot (cliquer sur la zone)'],
    ['jhs', 'Matching exercise', 'Hotspot (click the area)'],
    ['jct', "Exercice d'association", 'Étiquettes à taper'],
    ['jct', 'Eine Zuordnungsübung mit JMatch', 'Etiketten eintippen'],
    ['jmm', "Exercice d'association", "Légende l'image"],
    ['jhs', 'La carte de France', 'La carte de France'],
    ['jct', '', null],
  ];
  for (const [format, texte, attendu] of cas) assert.equal(sousTitre(format, texte), attendu, `${format} ${texte}`);
});

test('the Finish button as the matching settings say; the timer counts whole seconds', () => {
  const cas = [['90', 90], ['90.7', 90], [' 45 s', 45], ['abc', 60], ['', 60]];
  for (const format of ['jmm', 'jhs', 'jct']) {
    for (const [secondes, attendu] of cas) {
      const html = page(format, [], (m) => {
        m.minuteur = { actif: true, secondes };
      });
      assert.match(html, new RegExp(`var Seconds = ${attendu};`), `${format} ${secondes}`);
    }
    assert.ok(!page(format, []).includes('var Seconds'), format);
    // A pupil can give up on a map as on any other page, unless the teacher turned it off.
    for (const [inclure, present] of [['1', true], ['0', false]]) {
      const html = page(format, [], (m) => {
        m.jm = { ...(m.jm || {}), 'include-finish': inclure, 'finish-caption': 'Fini' };
      });
      assert.equal(/id="FinishButton"[^>]*>Fini</.test(html), present, `${format} ${inclure}`);
      assert.equal(/function FinishExercise/.test(html), present, `${format} ${inclure}`);
    }
  }
});

test('the picture: its name in src as written, named by the exercise\'s title, never by its file; none gives an empty src', () => {
  const html = page('jmm', [], () => {}, { nom: "plan d'été & co.png", w: 10, h: 10 });
  assert.match(html, /<img id="MapImage" src="plan d'été & co.png" alt="The picture to label" \/>/);
  const titre = page('jct', [], (m) => {
    m.titre = 'Les <b>régions</b> "de" France';
  }, { nom: 'plan.png', w: 10, h: 10 });
  assert.match(titre, /<img id="MapImage" src="plan.png" alt="Les régions &quot;de&quot; France" \/>/);
  const sans = page('jhs', [], () => {}, null);
  assert.match(sans, /<img id="MapImage" src="" alt="The picture to label" \/>/);
  assert.match(sans, /var JMM = \{"w":0,"h":0,"zones":\[\]\};/);
});
