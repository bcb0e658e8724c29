// What every worksheet builder stands on: the shuffles and the plain text of a sheet.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { melanger, permNonIdentitaire, texteBrut, titreVersion } from '../../web/src/moteur/papier/commun.js';
import { hasard } from './aides/papier-cas.mjs';

test('a shuffle keeps every element once and one seed gives one order', () => {
  const liste = ['a', 'b', 'c', 'd', 'e', 'f'];
  const x = melanger([...liste], hasard(5));
  assert.deepEqual([...x].sort(), liste);
  assert.deepEqual(melanger([...liste], hasard(5)), x);
  // Over many seeds every element reaches every place: no position is pinned.
  const places = liste.map(() => new Set());
  for (let g = 1; g <= 200; g++) melanger([...liste], hasard(g)).forEach((v, i) => places[liste.indexOf(v)].add(i));
  for (const p of places) assert.equal(p.size, liste.length);
});

test('a non-identity order is never 0, 1, 2… and is [0] under two positions', () => {
  assert.deepEqual(permNonIdentitaire(0, hasard(1)), [0]);
  assert.deepEqual(permNonIdentitaire(1, hasard(1)), [0]);
  for (const n of [2, 3, 5]) {
    for (let g = 1; g <= 100; g++) {
      const o = permNonIdentitaire(n, hasard(g));
      assert.deepEqual([...o].sort(), Array.from({ length: n }, (_, i) => i));
      assert.ok(o.some((v, i) => v !== i), `n=${n} graine=${g}`);
    }
  }
});

test('texts leave the page as plain text', () => {
  const cas = [
    ['balises retirées', '<b>gras</b> et <i class="x">penché</i>', 'gras et penché'],
    // A picture is marked by its place beside the exercise between two U+FFFC; the host prints
    // it, never its name.
    ['image par son nom', 'Voir <img src="images/Mon%20chat.png?v=1" alt="chat"> ici', 'Voir \uFFFCimages/Mon chat.png\uFFFC ici'],
    ['image entre apostrophes', "<IMG SRC='c:\\photos\\été.jpg'>", '\uFFFCc:/photos/été.jpg\uFFFC'],
    ['image d’un sous-dossier, accents et références', '<img src="./M&eacute;dias/ch%C3%A2t&#32;noir.png#x">', '\uFFFCMédias/chât noir.png\uFFFC'],
    ['image sous un dossier voisin', '<img src="..\\Cuestionario\\Desapejec.jpg">', '\uFFFC../Cuestionario/Desapejec.jpg\uFFFC'],
    ['un « % » seul gardé', '<img src="100%.png">', '\uFFFC100%.png\uFFFC'],
    ['image seule sur sa ligne', 'a<br><img src=a.png><br>b', 'a\n\uFFFCa.png\uFFFC\nb'],
    ['deux images côte à côte', '<img src=a.png><img src=b.png>', '\uFFFCa.png\uFFFC \uFFFCb.png\uFFFC'],
    ['image sans adresse', '<img alt="x">', ''],
    ['marque écrite par l’auteur retirée', 'x \uFFFC&#xFFFC;&#65532; y', 'x y'],
    ['références décodées une fois', 'a &amp;lt; b &eacute;t&#233; &#x2192; &laquo;x&raquo;', 'a &lt; b été → «x»'],
    ['référence inconnue gardée', '&bidule; &amp;', '&bidule; &'],
    ['sauts de ligne', 'un<br>deux<br/>trois<p>quatre</p>cinq', 'un\ndeux\ntrois\nquatre\ncinq'],
    ['commentaires et scripts', 'a<!-- note -->b<script>alert(1)</script>c<style>p{}</style>', 'abc'],
    ['un « < » de texte reste', '3 < 5 et 6 > 2', '3 < 5 et 6 > 2'],
    ['vide', null, ''],
  ];
  for (const [quoi, entree, attendu] of cas) assert.equal(texteBrut(entree), attendu, quoi);
});

test('only version B and later carry a letter', () => {
  assert.equal(titreVersion('Quiz', 0), 'Quiz');
  assert.equal(titreVersion('Quiz', 1), 'Quiz — B');
});
