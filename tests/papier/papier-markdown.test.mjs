// The worksheet's Markdown, written by the real writer, read by a CommonMark parser with
// tables (marked): it must read as the web page does.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { marked } from 'marked';
import * as commonmark from 'commonmark';
import { JSDOM } from 'jsdom';

import { ecrireFiches } from './outils-fiches.mjs';

const dossier = ecrireFiches('velmora-papier-md-');
const lire = (nom) => {
  const html = marked.parse(fs.readFileSync(path.join(dossier, nom), 'utf8'));
  return new JSDOM(html).window.document;
};
// Text as a reader sees it, no-break blanks as blanks.
const texte = (n) => n.textContent.replace(/\u00a0/g, ' ');

test('la fiche : paragraphes, options une par ligne, appariements en deux colonnes titrées, aucune marque littérale', () => {
  const doc = lire('riche.md');
  const corps = [...doc.body.children];
  const cle = corps.findIndex((e) => e.tagName === 'HR');
  assert.ok(cle > 0, 'une seule règle, avant le corrigé');
  assert.equal(doc.querySelectorAll('hr').length, 1);
  const eleve = corps.slice(0, cle);

  // The three paragraphs of the instructions, each in italics; the first keeps its line break.
  const consignes = eleve.filter((e) => e.tagName === 'P' && e.children.length === 1 && e.firstElementChild.tagName === 'EM');
  assert.deepEqual(consignes.map((p) => p.firstElementChild.innerHTML), [
    'Au printemps, la forêt se réveille.<br>Les oiseaux reviennent.',
    'En été, les arbres donnent de l’ombre.',
    'En automne, les feuilles tombent.',
  ]);

  // Each line of options is its own line: one option per line when they are long, two
  // when they are medium.
  const options = (debut) => {
    const q = eleve.findIndex((e) => texte(e).startsWith(debut));
    return eleve[q + 1].innerHTML.split('<br>').map((l) => l.replace(/&nbsp;/g, ' ').replace(/\s+/g, ' ').trim());
  };
  assert.deepEqual(options('1. Pourquoi'), [
    '☐ a Parce qu’il fait plus chaud et qu’il y a de nouveau des insectes',
    '☐ b Parce qu’ils ont froid',
    '☐ c Parce que les arbres perdent leurs feuilles et qu’il y a moins de bruit',
  ]);
  assert.deepEqual(options('2. Quels'), [
    '☐ a des chênes très anciens ☐ b des hêtres aux troncs gris',
    '☐ c des bouleaux tout blancs ☐ d des pins au bord du lac',
    '☐ e des érables en automne ☐ f des sapins sur la colline',
  ]);

  // The question with Markdown's characters reads as written, in bold, on its three lines.
  const q4 = eleve.find((e) => texte(e).startsWith('4.'));
  assert.equal(q4.firstElementChild.tagName, 'STRONG');
  assert.equal(q4.firstElementChild.innerHTML, '4. Que vaut 2*3 ? Écris_le &lt;en&gt; chiffres :<br>- six<br># non');
  // A long sentence to write gets two answer lines, and no rule is drawn instead of a line.
  const reponse3 = eleve[eleve.findIndex((e) => texte(e).startsWith('3. matin')) + 1];
  assert.deepEqual(reponse3.innerHTML.split('<br>').map((l) => l.trim()), ['Réponse : ' + '_'.repeat(38), '_'.repeat(38)]);

  // Each matching is its two columns, one paragraph each, one line per entry, under its title
  // in bold when it has one: no table, which CommonMark readers would show as pipes.
  assert.equal(doc.querySelectorAll('table').length, 0);
  const colonne = (debut) => eleve.find((e) => e.tagName === 'P' && texte(e).startsWith(debut));
  const lignesDe = (p) => p.innerHTML.split('<br>').map((l) => l.replace(/&nbsp;/g, ' ').trim());
  assert.deepEqual(lignesDe(colonne('1) Back Squat')), ['1) Back Squat', '2) Front Squat']);
  // Pictures are shown from the files written beside the sheet, named by their place.
  const images = colonne('☐ 1.');
  assert.deepEqual(lignesDe(images).map((l) => l.replace(/<img[^>]*>/, '').trim()), ['☐ 1.', '☐ 2.']);
  assert.deepEqual([...images.querySelectorAll('img')].map((i) => [i.getAttribute('src'), i.getAttribute('alt')]),
    [['image2.png', ''], ['image1.png', '']]);
  assert.deepEqual(lignesDe(colonne('Saisons')), ['<strong>Saisons</strong>', '1) Printemps', '(mars à juin)', '2) Automne']);
  assert.deepEqual(lignesDe(colonne('Indices')), ['<strong>Indices</strong>', '☐ 1. Les feuilles tombent', '☐ 2. Les bourgeons s’ouvrent']);

  // Nothing a reader would show as a raw mark or a stray list.
  for (const e of eleve) assert.doesNotMatch(texte(e), /\*\*|\\|(^|\s)\*/, e.outerHTML);
  assert.equal(doc.querySelectorAll('ol, ul').length, 0);
  // The pupil part never names a picture that is the answer.
  for (const e of eleve) assert.doesNotMatch(texte(e), /Squat\.png/);
});

test('le corrigé : une ligne par réponse, numérotée comme écrite, les réponses en gras', () => {
  const doc = lire('riche.md');
  const corps = [...doc.body.children];
  const cle = corps.slice(corps.findIndex((e) => e.tagName === 'H2') + 1);
  assert.deepEqual(cle.map((p) => texte(p)), [
    '1. Pourquoi les oiseaux qui étaient partis vers le sud pendant l’hiver reviennent-ils au printemps ? → a',
    '2. Quels arbres voit-on dans cette forêt ? → a, b',
    '3. matin / les / le / chantent / oiseaux / dans / la / forêt / tôt / très / ce → ce matin les oiseaux chantent très tôt dans la forêt',
    '4. Que vaut 2*3 ? Écris_le <en> chiffres :- six# non → 6',
    '1. [image : image2.png] → 2',
    '2. [image : image1.png] → 1',
    '1. Les feuilles tombent → 2',
    '2. Les bourgeons s’ouvrent → 1',
  ]);
  assert.ok(cle.every((p) => p.tagName === 'P' && p.querySelector('strong')));
});

test('la carte : les étiquettes à placer, en gras leur titre, par ordre alphabétique et non dans l’ordre des zones', () => {
  const doc = lire('fiche.md');
  const liste = [...doc.querySelectorAll('p')].filter((p) => texte(p).startsWith('Étiquettes à placer'));
  assert.equal(liste.length, 1, doc.body.innerHTML);
  assert.equal(texte(liste[0]), 'Étiquettes à placer : Lyon · Paris · Strasbourg');
  assert.equal(liste[0].firstElementChild.outerHTML, '<strong>Étiquettes à placer :</strong>');
});

test('en anglais, les textes de la fiche sont anglais', () => {
  const doc = lire('riche-en.md');
  const t = texte(doc.body);
  assert.match(t, /Name: _{22}\s+Class: _{8}\s+Date: _{12}/);
  assert.match(t, /Answer: _{38}/);
  assert.equal(doc.querySelector('h2').textContent, 'Answer key');
  assert.doesNotMatch(t, /Nom :|Réponse :|Corrigé/);
});

// What a reader shows of a Markdown file: each block's kind and text, pictures by address.
function blocsLus(html) {
  const doc = new JSDOM(html).window.document;
  for (const i of doc.querySelectorAll('img')) i.replaceWith(`[${i.getAttribute('src')}]`);
  for (const b of doc.querySelectorAll('br')) b.replaceWith('\n');
  return [...doc.body.children].map((e) => [e.tagName, texte(e).split('\n').map((l) => l.replace(/\s+/g, ' ').trim()).filter(Boolean).join('\n')]);
}

test('chaque fiche Markdown se lit de même en CommonMark et dans un lecteur de style GitHub : aucun tableau à barres', () => {
  const fichiers = fs.readdirSync(dossier).filter((n) => n.endsWith('.md')).sort();
  assert.ok(fichiers.filter((n) => n.startsWith('versions-')).length >= 40, fichiers.join(' '));
  const lecteur = new commonmark.Parser();
  const ecrivain = new commonmark.HtmlRenderer();
  for (const nom of fichiers) {
    const source = fs.readFileSync(path.join(dossier, nom), 'utf8');
    const cm = blocsLus(ecrivain.render(lecteur.parse(source)));
    assert.deepEqual(cm, blocsLus(marked.parse(source)), nom);
    // No row of a table left as a paragraph of pipes.
    for (const [balise, t] of cm) assert.doesNotMatch(t, /^\|.*\|$/, `${nom} : ${balise} ${t}`);
  }
});
