import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import * as fs from '../../web/src/moteur/fichiers-virtuels.js';
import Defauts, { texteCfg } from '../../web/src/moteur/defauts.js';
import { configGlobale } from '../../web/src/moteur/communs.js';
import { tableMoteur, StockageMemoire, RACINE } from './outils-moteur.js';
import { ENGLISH7 } from './donnees/english7.js';

fs.installerFichiers(await tableMoteur());
const stockage = new StockageMemoire();
globalThis.localStorage = stockage;

const BASE = Object.fromEntries(Object.entries(ENGLISH7).map(([s, paires]) => [s, Object.fromEntries(paires)]));
let n = 0;
// A user file under a path of its own, declared as the user configuration.
function fichierUtilisateur(contenu) {
  const chemin = `/user/essai-${++n}.cfg`;
  if (contenu !== undefined) fs.writeFileSync(chemin, contenu);
  Defauts.definirCfgUtilisateur(chemin);
  return chemin;
}
const cfgTexte = (sections) => Buffer.from(texteCfg(sections), 'latin1');

test('without a user file, new exercises get the base with navigation switched off', () => {
  assert.equal(Defauts.cheminCfgUtilisateur(), '/moteur/english7.cfg');
  fichierUtilisateur();
  const g = Defauts.modeleGlobalDefaut();
  for (const k of ['include-next-ex', 'include-contents', 'include-back']) assert.equal(g[k], '0', k);
  for (const k of ['user-string-1', 'user-string-2', 'user-string-3', 'header-code']) assert.equal(g[k], '', k);
  assert.equal(g['page-look'], 'tuiles');
  assert.equal(g['contents-url'], 'contents.htm');
  for (const s of ['jquiz', 'jcloze', 'jmix', 'jmatch', 'jcross']) {
    const r = Defauts.reglagesDefaut(s);
    assert.equal(r['next-ex-url'], '', s);
    assert.equal(r['include-finish'], '1', s);
  }
  const q = Defauts.reglagesDefaut('jquiz');
  assert.deepEqual(Object.keys(q).slice(0, 4), ['ignore-punctuation', 'include-finish', 'finish-caption', 'finish-warning']);
  assert.equal(q['finish-warning'], '[n] question(s) not answered yet: they will count 0. Click again to finish.');
  assert.equal(q['guess-correct'], 'Correct!');
  assert.deepEqual(Defauts.reglagesDefaut('jtl'), { 'next-ex-url': '' });
  assert.deepEqual(Defauts.reglagesDefaut('jspeak'), {});
  // Copies: changing one does not change the next.
  q['guess-correct'] = 'changé';
  assert.equal(Defauts.reglagesDefaut('jquiz')['guess-correct'], 'Correct!');
});

test('a valid user file replaces the base as a whole and its section overlays the kind keys', () => {
  const global = { ...BASE.global, 'user-string-1': 'one', 'user-string-2': 'mon texte', 'page-look': 'sobre' };
  delete global['include-contents'];
  fichierUtilisateur(cfgTexte({ global, jquiz: { 'finish-caption': 'Terminer', 'guess-correct': 'Bravo' } }));
  const g = Defauts.modeleGlobalDefaut();
  assert.equal('include-contents' in g, false);
  assert.equal(configGlobale(g).include_contents, false);
  assert.equal(g['include-next-ex'], '1');
  assert.equal(g['user-string-1'], '');
  assert.equal(g['user-string-2'], 'mon texte');
  assert.equal(g['page-look'], 'sobre');
  const q = Defauts.reglagesDefaut('jquiz');
  assert.equal(q['finish-caption'], 'Terminer');
  assert.equal(q['include-finish'], '1');
  assert.equal(q['guess-correct'], 'Bravo');
  assert.equal('next-ex-url' in q, false);
  assert.deepEqual(Defauts.reglagesDefaut('jcloze'), Defauts.reglagesDefaut('jcloze'));
  assert.equal(Defauts.reglagesDefaut('jcloze')['guess-correct'], undefined);
});

test('files refused as configurations: texts, and the base used instead', () => {
  const grand = (taille) => {
    const debut = '<?xml version="1.0" encoding="ISO-8859-1"?>\n\n<hotpot-config-file><global><ok-caption>Grand</ok-caption></global>';
    const fin = '</hotpot-config-file>\n';
    return debut + ' '.repeat(taille - debut.length - fin.length) + fin;
  };
  const jqz = readFileSync(path.resolve(RACINE, '../shared/fixtures/hotpot/jquiz/crossfit-es-types-1-2-4-crlf.jqz'));
  const cas = [
    [grand(1048577), 'Fichier de configuration trop volumineux (max: 1Mo)'],
    [jqz, "Fichier invalide: racine attendue 'hotpot-config-file', trouve 'hotpot-jquiz-file'"],
    ['<hotpot-config-file><global>', /./],
  ];
  for (const [contenu, message] of cas) {
    const chemin = fichierUtilisateur(contenu);
    assert.throws(() => Defauts.lireCfg(chemin), { message });
    const sur = Defauts.lireCfgSur(chemin);
    assert.deepEqual(Object.keys(sur), ['erreur']);
    assert.match(sur.erreur, typeof message === 'string' ? new RegExp('^' + message.replace(/[()]/g, '\\$&') + '$') : message);
    assert.equal(Defauts.modeleGlobalDefaut()['ok-caption'], 'OK');
    assert.equal(Defauts.modeleGlobalDefaut()['include-back'], '0');
  }
  const juste = fichierUtilisateur(grand(1048576));
  assert.equal(Defauts.lireCfg(juste).global['ok-caption'], 'Grand');
  assert.equal(Defauts.modeleGlobalDefaut()['ok-caption'], 'Grand');
  assert.throws(() => Defauts.lireCfg('/tmp/absent.cfg'), { message: 'ENOENT: /tmp/absent.cfg', code: 'ENOENT' });
  assert.deepEqual(Defauts.lireCfgSur('/tmp/absent.cfg'), { erreur: 'ENOENT: /tmp/absent.cfg' });
});

test('the first save starts from the base configuration', () => {
  const chemin = fichierUtilisateur();
  const jcloze = { 'guess-correct': 'Bien', instructions: '<b>Complète</b>' };
  Defauts.ecrireCfg(chemin, 'jcloze', jcloze, { 'ok-caption': 'Été ✔', 'correct-indicator': '✔' });
  const texte = fs.readFileSync(chemin, 'latin1');
  assert.ok(texte.startsWith('<?xml version="1.0" encoding="ISO-8859-1"?>\n\n<hotpot-config-file><jcloze><guess-correct>'));
  assert.ok(texte.endsWith('</global><version>6</version></hotpot-config-file>\n'));
  const ordre = [...texte.matchAll(/<(jcloze|jmatch|jcross|jmix|jquiz|jtl|global)>/g)].map((m) => m[1]);
  assert.deepEqual(ordre, ['jcloze', 'jmatch', 'jcross', 'jmix', 'jquiz', 'jtl', 'global']);
  assert.ok(!/>\s+</.test(texte.slice(45)));
  const octets = [...fs.readFileSync(chemin)];
  assert.ok(octets.includes(0xe9) && octets.every((o) => o < 0x100));
  assert.ok(texte.includes('<ok-caption>\u00c9t\u00e9 &#x2714;</ok-caption>'));
  assert.ok(texte.includes('<correct-indicator>&#x2714;</correct-indicator>'));
  assert.ok(texte.includes('<instructions>&amp;#x003C;b&amp;#x003E;Complète&amp;#x003C;/b&amp;#x003E;</instructions>'));

  const lu = Defauts.lireCfg(chemin);
  assert.deepEqual(lu.jcloze, jcloze);
  assert.deepEqual(lu.global, { 'ok-caption': 'Été ✔', 'correct-indicator': '✔' });
  const attenduBase = (s) => ({ ...BASE[s], 'next-ex-url': '' });
  for (const s of ['jmatch', 'jcross', 'jmix', 'jquiz']) assert.deepEqual(lu[s], attenduBase(s), s);
  assert.deepEqual(lu.jtl, { 'next-ex-url': '' });
  // The saved file is the current configuration at once.
  assert.equal(Defauts.reglagesDefaut('jcloze')['guess-correct'], 'Bien');
  assert.equal(Defauts.modeleGlobalDefaut()['ok-caption'], 'Été ✔');
});

test('a written file reads back to the same maps, but for CR LF and references in the indicators', () => {
  const chemin = fichierUtilisateur();
  const sec = {
    'a-b': `tout & <rien> "cité" l'été ✔ \u{1F600} [strX] &#x41;`,
    lignes: 'un\r\ndeux\nfin\r',
    vide: '',
  };
  const glob = {
    'correct-indicator': '<span style="color:green">&#x2714;</span> & ok',
    'incorrect-indicator': '✘',
    'header-code': '<script>x("&amp;")</script>',
  };
  Defauts.ecrireCfg(chemin, 'jmix', sec, glob);
  const lu = Defauts.lireCfg(chemin);
  assert.deepEqual(lu.jmix, { ...sec, lignes: 'un\ndeux\nfin\n' });
  assert.deepEqual(lu.global, { ...glob, 'correct-indicator': '<span style="color:green">\u2714</span> & ok' });
});

test('a kind that is not a file section saves the global section only', () => {
  const chemin = fichierUtilisateur();
  Defauts.ecrireCfg(chemin, 'jcloze', { a: '1' }, { b: '1' });
  Defauts.ecrireCfg(chemin, 'jspeak', { oral: 'x' }, { b: '2' });
  const texte = fs.readFileSync(chemin, 'latin1');
  assert.ok(!texte.includes('oral') && !texte.includes('jspeak'));
  const lu = Defauts.lireCfg(chemin);
  assert.deepEqual(lu.jcloze, { a: '1' });
  assert.deepEqual(lu.global, { b: '2' });
});

test('saves from several windows do not undo each other', () => {
  const chemin = fichierUtilisateur();
  Defauts.ecrireCfg(chemin, 'jquiz', { 'guess-correct': 'ici' }, { 'ok-caption': 'OK' });
  // Another window saves its jmix section meanwhile: only local storage sees it.
  const autre = Defauts.lireCfg(chemin);
  autre.jmix = { 'guess-correct': 'là-bas' };
  stockage.setItem('vm-fichier:' + chemin, cfgTexte(autre).toString('base64'));
  Defauts.ecrireCfg(chemin, 'jcloze', { 'guess-correct': 'encore ici' }, { 'ok-caption': 'D’accord' });
  const lu = Defauts.lireCfg(chemin);
  assert.deepEqual(lu.jmix, { 'guess-correct': 'là-bas' });
  assert.deepEqual(lu.jquiz, { 'guess-correct': 'ici' });
  assert.deepEqual(lu.jcloze, { 'guess-correct': 'encore ici' });
  assert.equal(lu.global['ok-caption'], 'D’accord');
});

test('a damaged stored file is replaced by a save that starts from the base', () => {
  const chemin = fichierUtilisateur('<pas du xml');
  Defauts.ecrireCfg(chemin, 'jquiz', { x: '1' }, {});
  const lu = Defauts.lireCfg(chemin);
  assert.deepEqual(lu.jquiz, { x: '1' });
  assert.equal(lu.jmatch['delete-caption'], 'Delete');
});
