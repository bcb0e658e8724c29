// The interface icons: outline icons taken at build time from the pinned Lucide package and
// written into the page script icones.js, which draws them as inline SVG.
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export const NOMS_ICONES = [
  'house', 'file-plus', 'folder-open', 'save', 'eye', 'file-output', 'volume-2', 'settings',
  'book-open', 'panel-left-close', 'panel-left-open', 'menu', 'plus', 'trash-2', 'arrow-up',
  'arrow-down', 'x', 'sliders-horizontal', 'undo-2', 'redo-2', 'image', 'sun', 'moon', 'monitor',
  'columns-2', 'package', 'chevron-down',
];

// { name: [[tag, attributes], ...] } read from the package's own icon modules.
export async function extraireIcones(racine, noms = NOMS_ICONES) {
  const dossier = path.join(racine, 'node_modules', 'lucide', 'dist', 'esm', 'icons');
  const icones = {};
  for (const nom of noms) {
    const module = await import(pathToFileURL(path.join(dossier, `${nom}.js`)).href);
    const [, , enfants] = module.default;
    icones[nom] = enfants.map(([balise, attributs]) => [balise, { ...attributs }]);
  }
  return icones;
}

// The page script: the table and icone(nom, taille), a fresh SVG element per call.
export function scriptIcones(icones) {
  return `/* Interface icons (Lucide, ISC licence), drawn as inline SVG. Generated at build time. */
(function () {
  'use strict';
  var ICONES = ${JSON.stringify(icones)};
  var NS = 'http://www.w3.org/2000/svg';
  function icone(nom, taille) {
    var t = taille === undefined || taille === null ? 18 : taille;
    var svg = document.createElementNS(NS, 'svg');
    var attributs = { xmlns: NS, width: t, height: t, viewBox: '0 0 24 24', fill: 'none',
      stroke: 'currentColor', 'stroke-width': 2, 'stroke-linecap': 'round', 'stroke-linejoin': 'round',
      'class': 'ico', 'aria-hidden': 'true', focusable: 'false' };
    for (var a in attributs) svg.setAttribute(a, String(attributs[a]));
    var enfants = Object.prototype.hasOwnProperty.call(ICONES, nom) ? ICONES[nom] : [];
    for (var i = 0; i < enfants.length; i++) {
      var el = document.createElementNS(NS, enfants[i][0]);
      for (var k in enfants[i][1]) el.setAttribute(k, String(enfants[i][1][k]));
      svg.appendChild(el);
    }
    return svg;
  }
  window.ICONES = ICONES;
  window.icone = icone;
})();
`;
}
