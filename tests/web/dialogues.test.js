import { test } from 'node:test';
import assert from 'node:assert/strict';
import { membresDialogues } from '../../web/src/fichiers/dialogues.js';

function hoteFactice(reponses) {
  const envois = [];
  const invoquer = async (nom, args) => {
    envois.push([nom, args]);
    return reponses[nom];
  };
  return { envois, membres: membresDialogues(invoquer) };
}

test('info sends the text as text and answers true', async () => {
  const { envois, membres } = hoteFactice({ info: null });
  assert.equal(await membres.info(42), true);
  assert.deepEqual(envois, [['info', { texte: '42' }]]);
});

test('confirmer sends opts (null when not given) and answers the boolean', async () => {
  const { envois, membres } = hoteFactice({ confirmer: true });
  assert.equal(await membres.confirmer('Effacer ?'), true);
  assert.equal(await membres.confirmer('Effacer ?', { titre: 'VMix', sansIcone: true }), true);
  assert.deepEqual(envois, [
    ['confirmer', { texte: 'Effacer ?', opts: null }],
    ['confirmer', { texte: 'Effacer ?', opts: { titre: 'VMix', sansIcone: true } }],
  ]);
  const non = hoteFactice({ confirmer: false });
  assert.equal(await non.membres.confirmer('?'), false);
});

test('the pickers send their command and answer it unchanged', async () => {
  const image = { nom: 'a.png', source: '/x/a.png', dataUrl: 'data:image/png;base64,' };
  const son = { nom: 'b.mp3', source: '/x/b.mp3' };
  const { envois, membres } = hoteFactice({ choisir_image: image, choisir_son: son, choisir_video: null });
  assert.equal(await membres.imageChoisir(), image);
  assert.equal(await membres.jmmChoisirImage(), image);
  assert.equal(await membres.sonChoisir(), son);
  assert.equal(await membres.videoChoisir(), null);
  assert.deepEqual(envois, [
    ['choisir_image', { pourJmm: false }],
    ['choisir_image', { pourJmm: true }],
    ['choisir_son', {}],
    ['choisir_video', {}],
  ]);
});

test('a refusal of the host reaches the caller as its text', async () => {
  const membres = membresDialogues(async () => {
    throw 'invalid args `texte` for command `info`: command info missing required key texte';
  });
  await assert.rejects(membres.info('x'), (e) => e.startsWith('invalid args'));
});
