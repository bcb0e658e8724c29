// Oral exercises in the real program, with WebKit's mock capture devices (test build): the
// editor page gets the microphone and not the camera, a quiz preview frame gets nothing, and
// the practice window reports the missing speech model in French (the library's text in the
// journal) and tries again when it is opened again, and the VSpeak editor says it first.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendreQue } from './lib/pilote.mjs';

// What a page's own request for a device gives: "ok:<track kinds>" or "refus:<error name>".
const DEMANDE = (contraintes) => `navigator.mediaDevices
  ? navigator.mediaDevices.getUserMedia(${contraintes}).then(
      (f) => { const k = f.getTracks().map((t) => t.kind).join(','); f.getTracks().forEach((t) => t.stop()); return 'ok:' + k; },
      (e) => 'refus:' + e.name)
  : Promise.resolve('refus:sans-mediaDevices')`;

const APERCU = `<!DOCTYPE html><html><head><meta charset="utf-8"><title>Aperçu</title></head><body>
<script>(${DEMANDE('{ audio: true }')}).then((r) => parent.postMessage({ micro: r }, '*'));</script></body></html>`;

const journal = (v) => readFile(path.join(v.dossiers.tmp, 'Velmora-logs', 'velmora-errors.log'), 'utf8').catch(() => '');

test('le micro pour les pages de l’application seulement, et la fenêtre Oral sans modèle', async () => {
  const v = await Velmora.lancer();
  try {
    const accueil = await v.page('accueil.html');
    await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jquiz' })`);
    const editeur = await v.page('editeur-jquiz.html');
    await attendreQue(() => editeur.evaluer(`typeof window.ouvrirOral === 'function' && !!document.getElementById('t-oral')`),
      { message: 'éditeur prêt' });

    assert.equal(await editeur.evaluer(DEMANDE('{ audio: true }')), 'ok:audio');
    assert.equal(await editeur.evaluer(DEMANDE('{ video: true }')), 'refus:NotAllowedError');
    assert.equal(await editeur.evaluer(DEMANDE('{ audio: true, video: true }')), 'refus:NotAllowedError');

    // A preview frame of a quiz: sandboxed, without allow="microphone".
    const adresse = await editeur.evaluer(`__vmCadre.invoquer('apercu_deposer', { cadre: 'page', html: ${JSON.stringify(APERCU)} })`);
    await editeur.evaluer(`(() => {
      window.__micro = null;
      window.addEventListener('message', (e) => { if (e.data && e.data.micro) window.__micro = e.data.micro; });
      const f = document.createElement('iframe');
      f.setAttribute('sandbox', 'allow-scripts allow-modals');
      f.src = ${JSON.stringify(adresse)};
      document.body.appendChild(f);
      return true;
    })()`);
    const dansCadre = await attendreQue(() => editeur.evaluer('window.__micro'), { message: 'réponse du cadre' });
    assert.match(dansCadre, /^refus:/);

    // The practice window on the quiz's sentences: the embedded libraries load, the model
    // is not there.
    assert.equal(await editeur.evaluer(`document.getElementById('t-oral').hidden`), false);
    await editeur.evaluer(`(M.questions[0].texte = 'I ___ tea.', M.questions[0].reponses[0].texte = 'like', M.questions[0].reponses[0].correct = true, true)`);
    for (const fois of [1, 2]) {
      await editeur.evaluer(`(document.getElementById('t-oral').click(), true)`);
      assert.equal(await editeur.evaluer(`document.getElementById('voile-oral').hidden`), false);
      assert.equal(await editeur.evaluer(`document.getElementById('oral-phrase').textContent`), 'I like tea.');
      const etat = await attendreQue(async () => {
        const t = await editeur.evaluer(`document.getElementById('oral-etat').textContent`);
        return t.startsWith('Le modèle de reconnaissance vocale n’est pas installé : ') ? t : null;
      }, { message: `échec du chargement (${fois})` });
      // What is missing and where it goes, in French; the library's own words are in the journal.
      assert.match(etat, /« modeles\/velmora\/whisper-tiny\.en\/ »/, 'the missing model is named');
      assert.match(etat, /config\.json, .*tokenizer\.json, .*onnx\/decoder_model_merged_quantized\.onnx/);
      assert.match(etat, /VM_MODELE_ORAL/);
      assert.doesNotMatch(etat, /local_files_only|allowRemoteModels|not found|locally/);
      assert.equal(await editeur.evaluer(`document.getElementById('oral-micro').disabled`), true);
      const lignes = await attendreQue(async () => {
        const l = (await journal(v)).split('\n').filter((x) => x.includes('[page:oral] moteur'));
        return l.length >= fois ? l : null;
      }, { message: `ligne du journal (${fois})` });
      assert.equal(lignes.length, fois, 'one journal line per load');
      await editeur.evaluer(`(document.getElementById('oral-fermer').click(), true)`);
      assert.equal(await editeur.evaluer(`document.getElementById('voile-oral').hidden`), true);
    }
    assert.match(await journal(v), /\[page:oral\] moteur: .*(local_files_only|allowRemoteModels|not found|locally)/);

    // The VSpeak editor says it before the teacher creates anything, in view as it opens and
    // in a teacher's words; the folder copied is the size it really is.
    await accueil.evaluer(`__vmCadre.invoquer('ouvrir_editeur', { typeExo: 'jspeak' })`);
    const oral = await v.page('editeur-jspeak.html');
    const avis = await attendreQue(() => oral.evaluer(`(() => {
      const p = document.getElementById('sp-sans-modele');
      const r = p && p.getBoundingClientRect();
      return p && !p.hidden && r.height > 0 ? { texte: p.textContent, enVue: r.top >= 0 && r.bottom <= innerHeight,
        local: document.getElementById('sp-moteur-aide-local').textContent } : null;
    })()`), { message: 'avis du modèle absent' });
    assert.match(avis.texte, /^Cette version de Velmora n’a pas le modèle de reconnaissance vocale : /);
    assert.doesNotMatch(avis.texte, /VM_MODELE_ORAL|config\.json|onnx|modeles\//);
    assert.equal(avis.enVue, true, 'avis hors de vue');
    assert.match(avis.local, /environ 22 Mo, sans le modèle/);
  } finally {
    await v.arreter();
  }
});
