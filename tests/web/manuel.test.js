// The seven manual pages as the build writes them, and the sample files beside them: the
// fixed chapter and section ids, links and pictures that resolve to files of the embedded
// set, and samples that the engine reads as the kind and page format they stand for.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import jsdom from 'jsdom';
import { LANGUES, assembler, dossierImages, nomPage } from '../../scripts/manuel.mjs';
import { MAISONS, RELEVE } from '../../scripts/captures-maisons.mjs';
import { TEXTES_EXEMPLES } from '../../scripts/exemples-langues.mjs';
import { EXEMPLES, EXERCICES, lireExemple, preparerMoteur } from './aides/exemples.mjs';
import { RACINE } from './outils-moteur.js';

const MANUEL = path.join(RACINE, 'web/manuel');
const SOURCES = path.join(RACINE, 'web/src/manuel');
const CADRE = readFileSync(path.join(SOURCES, 'page.html'), 'utf8');

const CHAPITRES = ['presentation', 'installation', 'premiers-pas', 'fenetre', 'outils', 'inserer', 'configurer', 'eleves',
  'papier', 'ia', 'en-ligne', 'version-en-ligne', 'hp7', 'problemes', 'raccourcis', 'glossaire'];
const SECTIONS = ['vmatch', 'vquiz', 'vcloze', 'vmix', 'vcross', 'vmm', 'timeline', 'vspeak', 'quellan', 'medias-a-cote',
  'apparence', 'styles', 'langue-eleves'];

const pages = Object.fromEntries(LANGUES.map((code) => {
  const html = assembler(CADRE, code, readFileSync(path.join(SOURCES, `${code}.html`), 'utf8'));
  return [code, { html, doc: new jsdom.JSDOM(html).window.document }];
}));

test('every page carries its language, the cover, the sixteen chapters in order and the thirteen sections', () => {
  for (const code of LANGUES) {
    const { doc } = pages[code];
    assert.equal(doc.documentElement.lang, code, code);
    assert.deepEqual([...doc.querySelectorAll('h2[id]')].map((h) => h.id), CHAPITRES, code);
    assert.deepEqual([...doc.querySelectorAll('h3[id]')].map((h) => h.id), SECTIONS, code);
    // The tool sections sit in chapter 5, numbered 5.1 to 5.9.
    SECTIONS.slice(0, 9).forEach((id, i) => assert.match(doc.getElementById(id).textContent, new RegExp(`^5\\.${i + 1} `), `${code} ${id}`));
    const couverture = doc.querySelector('.couverture');
    assert.equal(couverture.querySelector('img').getAttribute('src'), 'images/icone.png', code);
    assert.equal(couverture.querySelector('h1').textContent, 'Velmora', code);
    assert.equal(couverture.querySelectorAll('p').length, 2, code);
    assert.deepEqual([...doc.querySelectorAll('nav.sommaire a')].map((a) => a.getAttribute('href')), CHAPITRES.map((c) => `#${c}`), code);
    assert.equal(doc.querySelectorAll('script').length, 0, `${code} : une page du manuel n'a pas de script`);
    assert.equal(doc.querySelectorAll('style').length, 1, code);
    assert.match(doc.querySelector('.fin').textContent, /^Velmora/, code);
  }
});

test('every link points to an anchor of its page and every picture to a file of the manual', () => {
  for (const code of LANGUES) {
    const { doc } = pages[code];
    const ids = new Set([...doc.querySelectorAll('[id]')].map((e) => e.id));
    for (const a of doc.querySelectorAll('a[href]')) {
      const href = a.getAttribute('href');
      assert.match(href, /^#/, `${code} : ${href}`);
      assert.ok(ids.has(href.slice(1)), `${code} : ancre ${href}`);
    }
    const images = [...doc.querySelectorAll('img')].map((i) => i.getAttribute('src'));
    assert.ok(images.length >= 25, code);
    for (const src of images) {
      assert.ok(existsSync(path.join(MANUEL, src)), `${code} : ${src}`);
      // Screenshots of the program come from the page's own language; pupil pages are shared.
      if (code !== 'fr' && /-editeur\.png$|^[^/]+\/(accueil|menu-inserer|inserer-lien|config-[a-z]+)\.png$/.test(src)) {
        assert.equal(src.split('/')[0], `images-${code}`, `${code} : ${src}`);
      }
    }
  }
});

test('the French page and each translation show the same figures', () => {
  const figures = (code) => [...pages[code].doc.querySelectorAll('img')].map((i) => path.basename(i.getAttribute('src')));
  for (const code of LANGUES) assert.deepEqual(figures(code), figures('fr'), code);
});

test('the table of samples names every sample file, and only those', () => {
  const fichiers = readdirSync(EXEMPLES).filter((n) => !n.endsWith('.png') && n !== 'sounds').sort();
  for (const code of LANGUES) {
    const derniere = [...pages[code].doc.querySelectorAll('table')].at(-1);
    const noms = [...derniere.querySelectorAll('tr td:first-child code')].map((c) => c.textContent).sort();
    assert.deepEqual(noms, fichiers, code);
  }
});

test('the page names follow the interface language, French without a suffix', () => {
  assert.deepEqual(LANGUES.map(nomPage), ['manuel-utilisateur.html', 'manuel-utilisateur-en.html', 'manuel-utilisateur-de.html',
    'manuel-utilisateur-es.html', 'manuel-utilisateur-it.html', 'manuel-utilisateur-pt.html', 'manuel-utilisateur-nl.html']);
});


test('each exercise sample reads as its kind and page format, with its title and content', async () => {
  await preparerMoteur();
  for (const [fichier, type, format] of EXERCICES) {
    const { type: lu, modele } = await lireExemple(path.join(EXEMPLES, fichier));
    assert.equal(lu, type, fichier);
    assert.equal(modele.format, format, fichier);
    assert.notEqual(modele.titre.trim(), '', fichier);
  }
  const paires = (await lireExemple(path.join(EXEMPLES, 'pomme-de-terre.jmt'))).modele.paires;
  assert.match(paires[0].g, /<img src="pomme-de-terre\.png"/);
  assert.equal(paires.length, 6);
});

test('the sounds cited by the samples are all there, and every sound is cited', () => {
  const cites = new Set();
  for (const [fichier] of EXERCICES) {
    const texte = readFileSync(path.join(EXEMPLES, fichier), 'latin1');
    for (const m of texte.matchAll(/sounds\/([a-z0-9-]+\.mp3)/g)) cites.add(m[1]);
  }
  assert.deepEqual([...cites].sort(), readdirSync(path.join(EXEMPLES, 'sounds')).sort());
  for (const son of cites) {
    const octets = readFileSync(path.join(EXEMPLES, 'sounds', son));
    // An MPEG audio frame (or an ID3 tag) opens the file.
    assert.ok((octets[0] === 0xff && (octets[1] & 0xe0) === 0xe0) || octets.subarray(0, 3).toString() === 'ID3', son);
  }
});

test('the oral sample and the unit start with their kind comment and hold the fields their editors read', () => {
  const cas = [
    ['repeter.jsk', '<!-- variante: jsk -->', ['titre', 'createur', 'minuteur', 'lecture', 'items', 'jsk', 'g']],
    ['unite-exemple.vmu', '<!-- variante: vmu -->', ['titre', 'createur', 'sousTitre', 'consignes', 'exercices', 'options', 'g']],
  ];
  for (const [fichier, marque, cles] of cas) {
    const texte = readFileSync(path.join(EXEMPLES, fichier), 'utf8');
    const [premiere, ...reste] = texte.split('\n');
    assert.equal(premiere, marque, fichier);
    assert.ok(texte.endsWith('}\n'), fichier);
    assert.deepEqual(Object.keys(JSON.parse(reste.join('\n'))), cles, fichier);
  }
  const unite = JSON.parse(readFileSync(path.join(EXEMPLES, 'unite-exemple.vmu'), 'utf8').split('\n').slice(1).join('\n'));
  assert.equal(unite.exercices.length, 3);
  for (const e of unite.exercices) assert.ok(existsSync(path.join(EXEMPLES, e.fichier)), e.fichier);
  const oral = JSON.parse(readFileSync(path.join(EXEMPLES, 'repeter.jsk'), 'utf8').split('\n').slice(1).join('\n'));
  assert.ok(oral.items.length > 0 && oral.items.every((t) => typeof t === 'string' && t.trim() !== ''));
});

// The record the capture script keeps of what each program picture shows of files and
// folders: its status line and every path in view.
test('the program pictures show a teacher’s own folders and, in each language, samples in that language', () => {
  const releve = JSON.parse(readFileSync(RELEVE, 'utf8'));
  const TEMPORAIRE = /(^|\/)(tmp|var\/tmp|run)\/|vm-e2e-|vm-captures-/;
  for (const code of LANGUES) {
    const dossier = dossierImages(code);
    // Every picture of the program's windows: those each translation has of its own.
    const noms = readdirSync(path.join(MANUEL, 'images-de')).filter((n) => n.endsWith('.png'));
    const titres = Object.values(TEXTES_EXEMPLES[code]).map((t) => (typeof t === 'string' ? t : t.titre));
    for (const nom of noms) {
      const vu = releve[`${dossier}/${nom}`];
      assert.ok(vu, `${dossier}/${nom} : pas de relevé (photo reprise sans le script ?)`);
      for (const texte of [vu.etat, ...vu.chemins]) {
        assert.doesNotMatch(texte, TEMPORAIRE, `${dossier}/${nom} : dossier temporaire en vue`);
      }
      for (const chemin of vu.chemins) assert.match(chemin, new RegExp(`^/home/${MAISONS[code].nom}/`), `${dossier}/${nom}`);
      if (vu.titre !== null) assert.ok(titres.includes(vu.titre), `${dossier}/${nom} : « ${vu.titre} » n’est pas un exemple en ${code}`);
    }
  }
});
