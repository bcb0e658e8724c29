// No pupil sheet of any kind, built from the tables of cases (the teachers' files among them),
// shows what answers it: no short answer printed as its own prompt, no matching entry printed
// on both sides, no picture named where the picture is shown.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { toutesLesVersions } from './aides/papier-cas.mjs';

const normal = (t) => String(t ?? '').trim().toLowerCase();

// The texts a pupil reads: the title, the instructions, and every item but its key.
function textesEleve(v) {
  const t = [v.title, v.instructions ?? ''];
  for (const it of v.items) {
    if (it.kind === 'multipleChoice') t.push(it.question, ...it.options);
    if (it.kind === 'shortAnswer') t.push(it.question);
    if (it.kind === 'matching') t.push(it.leftTitle, it.rightTitle, ...it.left, ...it.right.map((r) => r.text));
  }
  return t;
}

test('every version of every kind keeps its key off the pupil’s sheet', async () => {
  const toutes = await toutesLesVersions();
  assert.ok(toutes.length > 20);
  for (const { genre, cas, versions } of toutes) {
    for (const v of versions) {
      const ou = `${genre} / ${cas} / ${v.title}`;
      const eleve = textesEleve(v);
      // Pictures are marked by index; their names are only in the list the host reads.
      for (const t of eleve) assert.ok(!t.replace(/\uFFFC\d+\uFFFC/g, '').includes('\uFFFC'), `${ou} : ${t}`);
      for (const img of v.images ?? []) for (const t of eleve) assert.ok(!t.includes(img.fichier), `${ou} : ${img.fichier}`);
      for (const it of v.items) {
        if (it.kind === 'shortAnswer')
          for (const r of it.reponses) assert.notEqual(normal(it.question), normal(r), `${ou} : ${r}`);
        if (it.kind === 'matching')
          for (const r of it.right)
            if (r.correct > 0) assert.notEqual(normal(r.text), normal(it.left[r.correct - 1]), `${ou} : ${r.text}`);
      }
    }
  }
});
