// The colours a pupil page adds to the teacher's (a map's right-answer green and fixed names,
// its wrong-answer red, the quiz's question counter) read at 4.5:1 or more on the teacher's
// exercise background, in the light scheme the teacher's colours are shown in.
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { preparerTout, modelesDeChaqueFormat } from '../pages/toutes-pages.mjs';
import { TYPES } from '../../web/src/moteur/registre.js';
import { contraste, lisibleSur } from '../../web/src/moteur/couleurs-lisibles.js';
import { RACINE } from './outils-moteur.js';

const rgb = (c) => {
  const h = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(c);
  assert.ok(h, c);
  return h.slice(1).map((x) => parseInt(x, 16));
};

// Teachers' colour schemes: [text colour, exercise background].
const SCHEMAS = [
  ['#000000', '#ffffff'],
  ['#ff00ff', '#ffffff'],
  ['#000000', '#f7f7f7'],
  ['#333333', '#ffffcc'],
  ['#000080', '#ccffcc'],
  ['#ffffff', '#003366'],
  ['#ffff00', '#000000'],
];

// Page, and the rules whose colour is read: [kind, format, selector].
const REGLES = [
  ['jmm', 'jhs', '#FB.Ok'],
  ['jmm', 'jhs', '#FB.Ko'],
  ['jmm', 'jct', 'span.JctFixe'],
  ['jquiz', 'standard', ':where(html:not(.vm-sombre)) #QNumReadout'],
];

before(preparerTout);

test('the colours the page adds read on every teacher\'s background', () => {
  const manques = [];
  for (const [texte, fond] of SCHEMAS) {
    for (const e of modelesDeChaqueFormat({ g: { 'text-color': texte, 'ex-bg-color': fond } })) {
      for (const [cle, format, selecteur] of REGLES) {
        if (e.cle !== cle || e.format !== format) continue;
        const html = TYPES[cle].genererHtm(e.modele);
        const echappe = selecteur.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
        const regle = new RegExp(`(^|\\n)\\s*${echappe} \\{[^}]*\\bcolor: (#[0-9a-f]{6})`, 'i').exec(html);
        assert.ok(regle, `${cle} ${format} ${selecteur}`);
        const c = contraste(rgb(regle[2]), rgb(fond));
        if (c < 4.5) manques.push(`${texte} on ${fond}: ${cle} ${format} ${selecteur} ${regle[2]} ${c.toFixed(2)}`);
      }
    }
  }
  assert.deepEqual(manques, []);
});

test('a readable colour is kept; one that is not keeps its hue, just far enough', () => {
  const cas = [
    ['#000000', '#ffffff', '#000000'],
    ['#2e8b3d', '#000000', '#2e8b3d'],
    ['#ff00ff', '#ffffff', null],
    ['#2e8b3d', '#ffffff', null],
    ['#2e8b3d', '#1f2937', null],
    ['red', '#ffffff', 'red'],
  ];
  for (const [couleur, fond, attendu] of cas) {
    const r = lisibleSur(couleur, fond);
    if (attendu) assert.equal(r, attendu, `${couleur} ${fond}`);
    else {
      assert.ok(contraste(rgb(r), rgb(fond)) >= 4.5, `${couleur} ${fond} → ${r}`);
      assert.ok(contraste(rgb(r), rgb(fond)) < 5.5, `${couleur} ${fond} → ${r} went further than needed`);
      // The same hue: the largest component stays the largest.
      const [a, b] = [rgb(couleur), rgb(r)];
      assert.equal(b.indexOf(Math.max(...b)), a.indexOf(Math.max(...a)), `${couleur} → ${r}`);
    }
  }
});

test('the real Spanish quiz with magenta text gets a counter that reads on its white', () => {
  const f = path.resolve(RACINE, '../shared/fixtures/hotpot/jquiz/cuestionario-es-img-in-title-crlf.jqz');
  const html = TYPES.jquiz.genererHtm(TYPES.jquiz.lire(readFileSync(f)));
  const couleur = /:where\(html:not\(\.vm-sombre\)\) #QNumReadout \{ color: (#[0-9a-f]{6})/.exec(html)[1];
  assert.ok(contraste(rgb(couleur), [255, 255, 255]) >= 4.5, couleur);
});
