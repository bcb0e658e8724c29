// The configuration dialog's field lists, checked as data against the engine: a key the
// engine does not know (a typing slip) would be a field that changes nothing on the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import Defauts from '../../web/src/moteur/defauts.js';
import { configGlobale } from '../../web/src/moteur/globales.js';
import { RACINE } from './outils-moteur.js';
import { modeleVide, TYPES } from '../pages/editeur/config-donnees.mjs';
import { formaterRatio, problemesLisibilite, ratio } from '../../web/src/editeur/config/contraste.js';

const contexte = vm.createContext({});
vm.runInContext(readFileSync(path.join(RACINE, 'web/config-spec.js'), 'utf8'), contexte);
const { SECTIONS, AIDE_ONGLETS, specConfig, PALETTES, COULEURS_PALETTE } = contexte;

// Keys the kinds and the inserts read that no configuration layer holds.
const LUES = {
  g: ['media-a-cote'],
  jc: ['use-drop-down-list'],
  // The timeline keeps its own section defaults, and its listening document's texts.
  jtl: ['exercise-subtitle', 'instructions', 'guess-correct', 'guess-incorrect', 'finish-warning', 'include-finish',
    'send-email', 'finish-caption', 'co-ecouter', 'co-compteur', 'co-termine'],
};
const VIDE = JSON.stringify(configGlobale({}));
// A global key the engine reads: the global record changes with it.
const lueParLeMoteur = (cle) => JSON.stringify(configGlobale({ [cle]: 'x' })) !== VIDE;
const WIDGETS = /^(texte|zone|case|couleur|nombre|minsec|choix|choix:[\w-]+(,[\w-]+)*)$/;

function* clesDe(spec) {
  for (const [onglet, liste] of Object.entries(spec)) {
    for (const [source, cle, label, widget = 'texte', options = {}] of liste) {
      if (source === 'groupe') continue;
      yield { onglet, source, cle, label, widget };
      if (options.cap) yield { onglet, source: options.cap[0], cle: options.cap[1], label: `${label} (légende)`, widget: 'texte' };
    }
  }
}

test('every field names a key the engine or a kind reads, in the right section', () => {
  Defauts.definirCfgUtilisateur(null);
  const globales = new Set(Object.keys(Defauts.modeleGlobalDefaut()));
  for (const type of TYPES) {
    const s = SECTIONS[type];
    const M = modeleVide(type);
    const deSection = new Set([...Object.keys(M[s]), ...(LUES[s] ?? [])]);
    for (const f of clesDe(specConfig(type))) {
      const ou = `${type}, ${f.onglet}: ${f.source} ${f.cle} « ${f.label} »`;
      assert.match(f.widget, WIDGETS, ou);
      if (f.source === 'g') assert.ok(globales.has(f.cle) || lueParLeMoteur(f.cle) || LUES.g.includes(f.cle), ou);
      else if (f.source === 'm') assert.notEqual(f.cle.split('.').reduce((o, k) => (o ? o[k] : undefined), M), undefined, ou);
      else {
        assert.equal(f.source, s, ou);
        assert.ok(deSection.has(f.cle), ou);
      }
    }
  }
});

test('eight tabs in order, each with its help; no field twice in a kind; the map kind is the matching kind', () => {
  const noms = ['Titres/Consignes', 'Messages', 'Boutons', 'Apparence', 'Minuteur', 'Autres', 'Personnalisé', 'CGI'];
  assert.deepEqual(Object.keys(AIDE_ONGLETS), noms);
  for (const type of [...TYPES, 'essai', 'jspeak']) {
    assert.deepEqual(Object.keys(specConfig(type)), noms, type);
    const vus = [...clesDe(specConfig(type))].map((f) => `${f.source}/${f.cle}`);
    assert.deepEqual(vus.filter((k, i) => vus.indexOf(k) !== i), [], type);
  }
  assert.deepEqual(JSON.parse(JSON.stringify(specConfig('jmm'))), JSON.parse(JSON.stringify(specConfig('jmatch'))));
  assert.equal(SECTIONS.jmm, 'jm');
});

test('a kind without a section gets its global and model fields only', () => {
  for (const type of ['essai', 'jspeak']) {
    const sources = new Set([...clesDe(specConfig(type))].map((f) => f.source));
    assert.deepEqual([...sources].sort(), ['g', 'm'], type);
    assert.equal(specConfig(type)['Titres/Consignes'].length, 0, type);
    assert.equal(specConfig(type).Apparence.length, 11, type);
  }
});

test('palettes: seven valid colours each, and the velmora palette reads well', () => {
  assert.equal(COULEURS_PALETTE.length, 7);
  for (const [look, couleurs] of Object.entries(PALETTES)) {
    assert.equal(couleurs.length, 7, look);
    for (const c of couleurs) assert.match(c, /^#[0-9A-F]{6}$/, look);
    const parCle = Object.fromEntries(COULEURS_PALETTE.map((k, i) => [k, couleurs[i]]));
    assert.deepEqual(problemesLisibilite(parCle), [], look);
  }
});

test('contrast ratios of the readability check', () => {
  const cas = [
    // text, background, expected ratio (two decimals)
    ['#000000', '#FFFFFF', 21],
    ['#777777', '#ffffff', 4.48],
    ['#FFFFFF', '#FFFFFF', 1],
    ['#0000FF', '#FFFFFF', 8.59],
  ];
  for (const [a, b, attendu] of cas) {
    assert.equal(Math.round(ratio(a, b) * 100) / 100, attendu, `${a} / ${b}`);
    assert.equal(ratio(a, b), ratio(b, a));
  }
  const p = problemesLisibilite({ 'text-color': ' #777777 ', 'ex-bg-color': '#FFFFFF', 'title-color': 'bleu', 'page-bg-color': '#FFFFFF',
    'nav-bar-color': '#777777' });
  assert.deepEqual(p.map((x) => x.regle), ['texte']);
  assert.equal(formaterRatio(p[0].ratio, 'fr'), '4,5');
  assert.equal(formaterRatio(p[0].ratio, 'en'), '4.5');
  // The better of black and white on the buttons' colour never falls below about 4.58: the
  // middle grey where both are equal still passes.
  assert.deepEqual(problemesLisibilite({ 'nav-bar-color': '#767676' }), []);
});
