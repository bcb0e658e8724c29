import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { nomFichierSur, mediaSur, mediasCites } from '../../web/src/fichiers/noms-medias.js';

// Shared with the host's tests: both sides must give the same answers.
const TABLE = JSON.parse(readFileSync(new URL('../donnees/noms-surs.json', import.meta.url), 'utf8'));

test('nomFichierSur gives the host safe name for every shared case', () => {
  assert.ok(TABLE.nomFichierSur.length > 0);
  for (const [entree, attendu] of TABLE.nomFichierSur) assert.equal(nomFichierSur(entree), attendu, entree);
  assert.equal(nomFichierSur(null), 'fichier');
  assert.equal(nomFichierSur(12), '12');
  assert.equal(nomFichierSur('a\ud800b.png'), 'a_b.png'); // lone surrogate
});

test('mediaSur applies the host rule', () => {
  for (const [media, attendu] of TABLE.mediaSur) assert.equal(mediaSur(media), attendu, JSON.stringify(media));
  assert.equal(mediaSur(null), false);
  assert.equal(mediaSur({ nom: 'a\u0000.png' }), false);
});

test('mediasCites finds the distinct relative media references in order', () => {
  const cas = [
    [
      `<img src="images/a.png"><img SRC="images/a.png"><a href='#'>x</a><script>Play( 'sounds/b.MP3')</script>`,
      ['images/a.png', 'sounds/b.MP3'],
    ],
    [`<img src="https://site/a.png"><img src="data:image/png;base64,AAA.png">`, []],
    [`<a href="copie.mp3.bak">`, []],
    [`<a href="a.htm?x=1.png">`, []],
    [`<a href="page.htm#b.png">`, []],
    [`play("v.mp4") src='x.webm' href="c.JPEG" src="d.txt"`, ['v.mp4', 'x.webm', 'c.JPEG']],
    [`src="a b/c d.ogg"`, ['a b/c d.ogg']],
    [`src=a.png src="b'.png"`, ["b'.png"]],
    [`play(\n  "n.wav")`, ['n.wav']],
    ['', []],
    // Addresses inside a kind's script data, their quotes escaped.
    [String.raw`var Cartes = ["<img src=\"images/bastille.png\" alt=\"x\">", '<img src=\'b.gif\'>'];`, ['images/bastille.png', 'b.gif']],
    // CSS backgrounds, in style elements and style attributes (quotes as entities there).
    [`<style>body { background: url(images/fond.jpg) } .a { background-image: url( "../x.png" ) }</style>`,
      ['images/fond.jpg', '../x.png']],
    [`<div style="background-image: url(&quot;fond%20clair.jpg&quot;)">`, ['fond clair.jpg']],
    [`<img src="a&amp;b.png"><video poster="p.webp" src="v.webm">`, ['a&b.png', 'p.webp', 'v.webm']],
    [`<img src="http://x/a.png"><div style="background:url(file:///etc/a.png)">`, []],
    [`<img src="images\\plan.png">`, ['images\\plan.png']],
  ];
  for (const [page, attendu] of cas) assert.deepEqual(mediasCites(page), attendu, page);
  assert.deepEqual(mediasCites(undefined), []);
});
