// Every kind's editor page loads the shared scripts in the order the editor base relies on:
// it reads the page's hooks, the shell, the page bundle, the configuration fields and the
// insert dialogs when its own top-level statements run, so each must be there before it. The
// bundle comes after the shell, so that the window is drawn before the bundle is read.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';

const WEB = path.resolve('web');
const ORDRE = ['icones.js', 'coque.js', 'hote-api.js', 'config-spec.js', 'editeur-inserer.js', 'editeur-base.js'];

// The unit editor edits no exercise and stands on no editor base: it is checked apart below.
const pages = readdirSync(WEB).filter((f) => /^editeur-.+\.html$/.test(f) && f !== 'editeur-quellan.html');

test('there are kind editor pages to check', () => {
  assert.ok(pages.includes('editeur-jquiz.html'), pages.join(', '));
});

for (const page of pages) {
  test(`${page}: shared scripts present, in order, the base last`, () => {
    const html = readFileSync(path.join(WEB, page), 'utf8');
    const scripts = [...html.matchAll(/<script\b[^>]*\bsrc="([^"]+)"/g)].map((m) => m[1]);
    const propre = page.replace(/\.html$/, '.js');
    assert.ok(scripts.includes(propre), `${propre} manquant`);
    const places = ORDRE.map((s) => scripts.indexOf(s));
    for (const [i, s] of ORDRE.entries()) assert.ok(places[i] >= 0, `${s} manquant`);
    assert.deepEqual([...places].sort((a, b) => a - b), places, scripts.join(' → '));
    assert.ok(scripts.indexOf(propre) < places[ORDRE.indexOf('icones.js')], 'the page\'s own hooks come first');
    assert.equal(scripts.at(-1), 'editeur-base.js');
  });
}

test('editeur-quellan.html: the pupil texts and its script before the shell, the bundle after it', () => {
  const html = readFileSync(path.join(WEB, 'editeur-quellan.html'), 'utf8');
  const scripts = [...html.matchAll(/<script\b[^>]*\bsrc="([^"]+)"/g)].map((m) => m[1]);
  const places = ['quellan-textes.js', 'editeur-quellan.js', 'icones.js', 'coque.js', 'hote-api.js'].map((s) => scripts.indexOf(s));
  assert.ok(places.every((p) => p >= 0), scripts.join(' → '));
  assert.deepEqual([...places].sort((a, b) => a - b), places, scripts.join(' → '));
  assert.ok(!scripts.includes('editeur-base.js'));
});
