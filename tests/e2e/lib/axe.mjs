// axe-core in a page of the real program: its script is run through the inspector (the
// page's own policy is not asked), then the serious and critical violations are listed.
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const SOURCE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../node_modules/axe-core/axe.min.js');
let source = null;
const MORCEAU = 100000;

// ['rule: target, target', …] for each serious or critical violation inside `selecteur`;
// `regles`: rules axe leaves out by default, run too (e.g. 'label-content-name-mismatch').
export async function violationsGraves(page, selecteur = 'html', { regles = [] } = {}) {
  if (!(await page.evaluer(`typeof window.axe === 'object'`))) {
    source ??= await readFile(SOURCE, 'utf8');
    // In pieces: the inspector's connection drops a message of a megabyte or so.
    await page.evaluer(`(window.__axeSource = '', true)`);
    for (let i = 0; i < source.length; i += MORCEAU) {
      await page.evaluer(`(window.__axeSource += ${JSON.stringify(source.slice(i, i + MORCEAU))}, true)`);
    }
    await page.evaluer(`((0, eval)(window.__axeSource + '\\n;'), delete window.__axeSource, typeof window.axe)`);
  }
  const rules = Object.fromEntries(regles.map((r) => [r, { enabled: true }]));
  return page.evaluer(`axe.run(document.querySelector(${JSON.stringify(selecteur)}), { resultTypes: ['violations'], rules: ${JSON.stringify(rules)} }).then((r) =>
    r.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')))`);
}
