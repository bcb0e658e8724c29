// The editor shell and the floating tool bar on an editor-like page, in jsdom.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { ouvrir, hpFactice, mediaFactice } from './aides/pages-coque.mjs';

const attendre = (ms = 0) => new Promise((r) => setTimeout(r, ms));
// The floating bar arranges itself from a 50 ms poll: wait for it, whatever the load.
async function arrangee(d) {
  for (let i = 0; i < 200 && !d.querySelector('.barre[data-flottant]'); i++) await attendre(20);
  assert.ok(d.querySelector('.barre[data-flottant]'), 'floating bar arranged');
}

function editeur({ type = 'jquiz', nom = 'VQuiz', props = true, liste = true, extra = '' } = {}) {
  return `<!DOCTYPE html><html lang="fr"><head><meta charset="utf-8"><title>${nom}</title>
<link rel="stylesheet" href="style.css"><script src="langue.js"></script>
<link rel="stylesheet" href="coque.css"><link rel="stylesheet" href="theme.css"><link rel="stylesheet" href="modern.css">
<link rel="stylesheet" href="flottant.css"><script src="flottant.js" defer></script><script src="mode.js"></script>
<style>.page{}</style></head>
<body data-theme="vm"${props ? ' data-props' : ''}>
<div class="barre">
  <button id="t-nouveau">📄 Nouveau</button><button id="t-ouvrir">📂 Ouvrir</button>
  <button id="t-enreg">💾 Enregistrer</button><button id="t-enreg-sous">Enregistrer sous…</button>
  <button id="t-config" ${type === 'jspeak' ? 'hidden' : ''}>⚙ Configurer</button>
  <label for="format">Format</label><select id="format"><option>a</option></select>
  <button id="t-papier">Fiche papier</button>
  <button data-creer="">Créer la page Web</button><button data-creer="jmh">Autre page</button>
  ${extra}
</div>
<input type="text" class="titre" id="titre">
<div class="corps">${liste ? '<div class="liste"></div>' : ''}<div class="detail"></div></div>
<div class="outils"><button id="o-ajout">+ Ajouter</button><button id="o-haut">↑</button></div>
<div id="etat">3 question(s)</div>
<script>const TYPE = '${type}'; const NOM = '${nom}';</script>
<script src="icones.js"></script><script src="coque.js"></script>
</body></html>`;
}

const ids = (racine) => [...racine.children].map((e) => e.id || `.${e.className}`);

describe('layout', () => {
  test('side bar, header, work area and status bar', async () => {
    const hp = hpFactice();
    const { d } = await ouvrir(editeur(), { hp });
    const body = d.body;
    assert.ok(body.classList.contains('coque') && body.classList.contains('theme-vm'));
    assert.equal(body.firstElementChild.id, 'coque');
    assert.deepEqual(ids(d.getElementById('coque')), ['nav', 'espace']);
    // The floating bar has its own row between the work area and the status bar.
    await arrangee(d);
    assert.deepEqual(ids(d.getElementById('espace')), ['entete', 'titre', 'travail', '.barre flottante', 'statut']);
    const nav = d.getElementById('nav');
    assert.equal(nav.getAttribute('aria-label'), 'Navigation');
    const libelles = [...nav.querySelectorAll('button, .nav-titre')].map((e) => e.querySelector('.lib')?.textContent ?? `# ${e.textContent}`);
    assert.deepEqual(libelles, ['Accueil', '# Exercices', 'VMatch', 'VQuiz', 'VCloze', 'VMix', 'VCross', 'VMap', 'VLine', 'VSpeak',
      '# Assembler', 'The Quellan', '# Ressources', 'Manuel', 'Ouvrir un exercice…', 'Thème clair', 'Réduire']);
    const bouton = (t) => nav.querySelector(`[data-type="${t}"]`);
    assert.equal(bouton('jquiz').getAttribute('aria-current'), 'page');
    assert.equal(bouton('jquiz').title, 'VQuiz — Éditeur en cours');
    assert.equal(bouton('jmix').title, 'VMix — Phrases en ordre — s\'ouvre dans une nouvelle fenêtre ; cet exercice reste ouvert');
    // Named by its label's text, its letter hidden from assistive technology.
    assert.equal(bouton('jmix').hasAttribute('aria-label'), false);
    assert.equal(bouton('jmix').querySelector('.lib').textContent, 'VMix');
    assert.equal(bouton('jmix').querySelector('.ic').getAttribute('aria-hidden'), 'true');
    assert.equal(bouton('jmix').querySelector('.pt').textContent, 'X');
    assert.equal(d.getElementById('nav-accueil').title, 'Accueil — Revenir à la page d\'accueil de Velmora');
    assert.equal(d.getElementById('nav-ouvrir').title, 'Ouvrir un exercice… — Ouvrir un fichier .jqz, .jmt, .jcl, .jmx, .jcw, .jtl ou .jsk');
    // Actions.
    let ouvert = 0;
    d.getElementById('t-ouvrir').addEventListener('click', () => ouvert++);
    bouton('jquiz').click();
    bouton('jmix').click();
    bouton('quellan').click();
    d.getElementById('nav-accueil').click();
    d.getElementById('nav-manuel').click();
    d.getElementById('nav-ouvrir').click();
    assert.deepEqual(hp.appels, [['ouvrirEditeur', 'jmix'], ['ouvrirEditeur', 'quellan'], ['accueil'], ['manuel']]);
    assert.equal(ouvert, 1);

    const entete = d.getElementById('entete');
    assert.deepEqual(ids(entete), ['b-nav', '.qui', 'b-props', '.ent-actions']);
    assert.equal(d.getElementById('coque-fichier').textContent, 'sans titre');
    assert.equal(d.getElementById('b-nav').getAttribute('aria-label'), 'Menu');
    const principal = d.querySelector('[data-creer=""]');
    assert.ok(principal.classList.contains('principal'));
    // The kind's default button makes the format chosen in the header.
    assert.equal(principal.title, 'Créer la page Web (a) (Ctrl+W)');
    // One key for "Créer la page" wherever it is shown: the tooltip's is the menu's and the manual's.
    const { specMenu } = await import('../../web/src/menu/menus.js');
    const { accelAffiche } = await import('../../web/src/menu/barre.js');
    const { brancher } = await import('../../web/src/hote/dependances.js');
    brancher({ T: (t) => t });
    const { readFile } = await import('node:fs/promises');
    const creer = specMenu('jquiz')[0].submenu.find((i) => i.canal === 'creer');
    const touche = /\((Ctrl\+\w)\)$/.exec(principal.title)[1];
    assert.equal(accelAffiche(creer.accel), touche);
    const manuel = await readFile(new URL('../../web/src/manuel/fr.html', import.meta.url), 'utf8');
    assert.match(manuel, new RegExp(`<kbd>Ctrl</kbd>\\+<kbd>${touche.slice(-1)}</kbd></td><td>Créer la page Web<`));
    assert.equal(d.getElementById('t-enreg-sous').title, 'Enregistrer sous (Ctrl+Maj+S)');
    // The list and its tools share a column; the status line ends with the page's #etat.
    assert.deepEqual(ids(d.querySelector('.col-liste')), ['.liste', '.outils']);
    assert.deepEqual(ids(d.getElementById('statut')), ['.enreg modifie', 'etat']);
    assert.ok(d.querySelector('#travail > .corps') && d.querySelector('#travail > #props'));
    assert.equal([...d.head.querySelectorAll('link')].at(-1).getAttribute('href'), 'styles-globaux.css');
  });

  test('without a list, the tools follow the work area and the floating bar moves them above it', async () => {
    const { d } = await ouvrir(editeur({ liste: false, props: false }), { hp: hpFactice() });
    assert.equal(d.getElementById('b-props'), null);
    await arrangee(d);
    assert.deepEqual(ids(d.getElementById('espace')), ['entete', 'titre', '.outils outils-haut', 'travail', '.barre flottante', 'statut']);
  });

  test('coqueEtat: name, modified mark, saved state and dot', async () => {
    const { w, d } = await ouvrir(editeur(), { hp: hpFactice() });
    const lire = () => [d.getElementById('coque-fichier').textContent, d.querySelector('.enreg .txt').textContent,
      d.querySelector('.enreg').classList.contains('modifie')];
    assert.deepEqual(lire(), ['sans titre', 'Pas encore enregistré', true]);
    w.coqueEtat('animaux.jqz', true);
    assert.deepEqual(lire(), ['animaux.jqz — modifié', 'Modifications non enregistrées', true]);
    w.coqueEtat('animaux.jqz', false);
    assert.deepEqual(lire(), ['animaux.jqz', 'Enregistré', false]);
    w.coqueEtat('', true);
    assert.deepEqual(lire(), ['sans titre — modifié', 'Modifications non enregistrées', true]);
  });

  test('properties badge counts the problems even while the panel is closed', async () => {
    const { w, d } = await ouvrir(editeur(), { hp: hpFactice() });
    const badge = d.querySelector('#b-props .badge');
    assert.equal(badge.hidden, true);
    d.getElementById('props').innerHTML = `<ul class="verif">${'<li class="pb">x</li>'.repeat(5)}<li>ok</li></ul>`;
    await attendre();
    assert.equal(badge.textContent, '⚠ 5');
    assert.equal(badge.hidden, false);
    assert.equal(d.getElementById('b-props').getAttribute('aria-label'), 'Propriétés — 5 problème(s)');
    assert.ok(!d.body.classList.contains('props-ouvert'));
    assert.ok(w);
  });
});

describe('state shared with the other windows', () => {
  test('collapse is stored for every editor and read at start', async () => {
    const { w, d } = await ouvrir(editeur(), { hp: hpFactice() });
    const b = d.querySelector('.b-reduire');
    assert.equal(b.getAttribute('aria-expanded'), 'true');
    b.click();
    assert.ok(d.body.classList.contains('nav-reduite'));
    assert.equal(w.localStorage.getItem('vm-nav-reduite'), '1');
    assert.equal(b.title, 'Agrandir le menu');
    assert.equal(b.getAttribute('aria-expanded'), 'false');
    const deux = await ouvrir(editeur({ type: 'jcloze', nom: 'VCloze' }), { hp: hpFactice(), stockage: { 'vm-nav-reduite': '1' } });
    assert.ok(deux.d.body.classList.contains('nav-reduite'));
  });

  test('body theme classes follow the chosen mode, then the system only in "systeme"', async () => {
    const media = mediaFactice(false);
    const { w, d } = await ouvrir(editeur(), { hp: hpFactice(), media, stockage: { 'vm-mode': 'sombre' } });
    const classe = () => (d.body.classList.contains('theme-sombre') ? 'sombre' : d.body.classList.contains('theme-clair') ? 'clair' : '?');
    assert.equal(classe(), 'sombre');
    assert.equal(d.getElementById('nav-mode').title, 'Thème sombre — cliquer pour changer');
    w.dispatchEvent(new w.StorageEvent('storage', { key: 'vm-mode', newValue: 'clair' }));
    assert.equal(classe(), 'clair');
    assert.equal(d.getElementById('nav-mode').querySelector('.lib').textContent, 'Thème clair');
    d.getElementById('nav-mode').click();
    d.getElementById('nav-mode').click();
    assert.equal(w.vmMode.choix(), 'systeme');
    assert.equal(classe(), 'clair');
    media.changer(true);
    assert.equal(classe(), 'sombre');
  });
});

describe('tool bar', () => {
  test('rebuilt in groups, then arranged into header actions, floating bar and "⋯" menu', async () => {
    const { d } = await ouvrir(editeur({ extra: '<button id="t-aide-x">Aide</button>' }), { hp: hpFactice() });
    await arrangee(d);
    const barre = d.querySelector('#espace > .barre.flottante');
    assert.equal(barre.getAttribute('data-flottant'), '1');
    assert.deepEqual(ids(barre), ['t-annuler', 't-retablir', '.sep', 't-enreg', 't-ouvrir', '.sep', 't-config', '.sep', '.plus']);
    assert.deepEqual(ids(d.getElementById('menu-plus')), ['t-nouveau', 't-enreg-sous', 't-papier', 't-aide-x']);
    assert.equal(d.getElementById('menu-plus').hidden, true);
    const actions = d.querySelector('#entete > .ent-actions');
    assert.deepEqual([...actions.children].map((e) => e.id || e.className || e.getAttribute('data-creer')),
      ['bloc-format', 't-apercu-live', 't-apercu', 'jmh', 'plis-pages', 'principal']);
    assert.deepEqual(ids(d.querySelector('.bloc-format')).length, 2);
    // Its label hidden in a narrow header, the list still names itself in its tooltip.
    assert.equal(d.getElementById('format').title, 'Format');
    // Icons in place of the pictographs.
    assert.equal(d.getElementById('t-ouvrir').textContent.trim(), 'Ouvrir');
    assert.ok(d.querySelector('#t-ouvrir > svg.ico'));
    assert.equal(d.getElementById('t-annuler').getAttribute('aria-label'), 'Annuler');
    assert.equal(d.getElementById('t-apercu').title, 'Voir la page élève sans l\'enregistrer (Ctrl+P)');
    // The "⋯" menu: opens, closes on Escape (focus back) and on a click outside.
    const plus = d.getElementById('t-plus');
    // Its tooltip names the worksheet only when the menu holds the worksheet's button.
    assert.equal(plus.title, 'Autres actions : nouveau, enregistrer sous, fiche papier…');
    const papier = d.getElementById('t-papier');
    const [parentPapier, apresPapier] = [papier.parentNode, papier.nextSibling];
    papier.remove();
    plus.click();
    // No tooltip over its own open menu; back when it closes, for what the menu now holds.
    assert.equal(plus.title, '');
    assert.equal(d.getElementById('menu-plus').hidden, false);
    d.dispatchEvent(new d.defaultView.KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    assert.equal(d.getElementById('menu-plus').hidden, true);
    assert.equal(d.activeElement, plus);
    assert.equal(plus.title, 'Autres actions : nouveau, enregistrer sous…');
    parentPapier.insertBefore(papier, apresPapier);
    plus.click();
    d.getElementById('titre').click();
    assert.equal(d.getElementById('menu-plus').hidden, true);
    // By keyboard: the arrows open it on its first or last item and go round its items; Tab
    // leaves it closed. Its items are no Tab stops of their own.
    const touche = (key) => d.activeElement.dispatchEvent(new d.defaultView.KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
    plus.focus();
    const vus = [];
    for (const key of ['ArrowDown', 'ArrowDown', 'End', 'ArrowDown', 'ArrowUp', 'Home']) {
      touche(key);
      vus.push(d.activeElement.id);
    }
    assert.deepEqual(vus, ['t-nouveau', 't-enreg-sous', 't-aide-x', 't-nouveau', 't-aide-x', 't-nouveau']);
    assert.deepEqual([...d.querySelectorAll('#menu-plus button')].map((b) => b.tabIndex), [-1, -1, -1, -1]);
    touche('Tab');
    assert.equal(d.getElementById('menu-plus').hidden, true);
    plus.focus();
    touche('ArrowUp');
    assert.equal(d.activeElement.id, 't-aide-x');
  });

  test('the unit tool gets no undo, redo or preview buttons; its only end button is the principal one', async () => {
    const page = editeur({ type: 'quellan', nom: 'The Quellan', props: false }).replace('<button data-creer="jmh">Autre page</button>', '');
    // The floating bar's poll, run by hand: with no preview button to wait for, its first
    // round arranges the bar (the teacher never sees the raw one for seconds).
    let sonde = null;
    const avant = (w) => {
      const setInterval = w.setInterval.bind(w);
      w.setInterval = (f, ms) => (ms === 50 ? ((sonde = f), 0) : setInterval(f, ms));
    };
    const { d } = await ouvrir(page, { hp: hpFactice(), avant });
    assert.equal(d.querySelector('.barre[data-flottant]'), null);
    sonde();
    assert.ok(d.querySelector('.barre[data-flottant]'), 'arranged at the first round');
    for (const id of ['t-annuler', 't-retablir', 't-apercu', 't-apercu-live']) assert.equal(d.getElementById(id), null, id);
    assert.equal(d.querySelector('[data-type="quellan"]').getAttribute('aria-current'), 'page');
    assert.equal(d.querySelector('#entete .qui b').textContent, 'The Quellan');
  });

  test('create buttons: the whole label is the name, the tooltip names the format; a rewritten label is wrapped again', async () => {
    const { d, w } = await ouvrir(editeur({ extra: '<button data-creer="glisser" title="Les étiquettes se déplacent">Créer la page (glisser-déposer)</button>' }),
      { hp: hpFactice() });
    await arrangee(d);
    const [principal, autre, glisser] = ['[data-creer=""]', '[data-creer="jmh"]', '[data-creer="glisser"]'].map((q) => d.querySelector(q));
    const vu = (b) => [b.getAttribute('aria-label'), b.title, b.querySelector(':scope > .etiquette')?.textContent];
    assert.deepEqual(vu(glisser), ['Créer la page (glisser-déposer)',
      'Créer la page Web (glisser-déposer) — Les étiquettes se déplacent', 'Créer la page (glisser-déposer)']);
    assert.deepEqual(vu(autre), ['Autre page', 'Autre page', 'Autre page']);
    // Another format chosen in the header: the default button's tooltip follows.
    const format = d.getElementById('format');
    format.append(new w.Option('listes déroulantes'));
    format.value = 'listes déroulantes';
    format.dispatchEvent(new w.Event('change'));
    await attendre(50);
    assert.equal(principal.title, 'Créer la page Web (listes déroulantes) (Ctrl+W)');
    // A page that rewrites a label (VMix counts its sentences).
    glisser.textContent = 'Créer la page (2 phrases, glisser-déposer)';
    await attendre(50);
    assert.deepEqual(vu(glisser), ['Créer la page (2 phrases, glisser-déposer)',
      'Créer la page Web (2 phrases, glisser-déposer) — Les étiquettes se déplacent', 'Créer la page (2 phrases, glisser-déposer)']);
    // Nothing folded where nothing overflows: the menu button stays hidden.
    assert.equal(d.querySelector('.plis-pages').hidden, true);
    assert.equal(glisser.parentNode, d.querySelector('.ent-actions'));
    // The fold's button: its tooltip is off while its menu is open, so that it does not cover
    // the first format; its name stays.
    const plis = d.getElementById('t-autres-pages');
    const etat = () => [d.getElementById('menu-pages').hidden, plis.getAttribute('title'), plis.getAttribute('aria-label')];
    assert.deepEqual(etat(), [true, 'Autres formats de page', 'Autres formats de page']);
    plis.click();
    assert.deepEqual(etat(), [false, null, 'Autres formats de page']);
    d.dispatchEvent(new w.KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    assert.deepEqual(etat(), [true, 'Autres formats de page', 'Autres formats de page']);
  });

  test('the header is fitted again when the name shown changes, not at each key typed', async () => {
    const { w, d } = await ouvrir(editeur(), { hp: hpFactice() });
    await arrangee(d);
    // A header that overflows until its second level: each fitting reads its widths.
    const entete = d.getElementById('entete');
    let lectures = 0;
    Object.defineProperty(entete, 'scrollWidth', { get: () => { lectures++; return entete.classList.contains('ent-n2') ? 900 : 1000; } });
    Object.defineProperty(entete, 'clientWidth', { get: () => 900 });
    const apres = async (f) => {
      lectures = 0;
      f();
      await attendre(50);
      return [lectures > 0, entete.classList.contains('ent-n2')];
    };
    assert.deepEqual(await apres(() => w.coqueEtat('animaux.jqz', true)), [true, true]);
    // Each key marks the exercise modified again: same name, same mark.
    assert.deepEqual(await apres(() => { for (let i = 0; i < 5; i++) w.coqueEtat('animaux.jqz', true); }), [false, true]);
    assert.deepEqual(await apres(() => w.coqueEtat('animaux.jqz', false)), [true, true]);
    assert.equal(d.getElementById('coque-fichier').textContent, 'animaux.jqz');
  });

  test('a fitting that keeps the fold leaves its menu open, the format in it focused; one that unfolds closes it', async () => {
    const { w, d } = await ouvrir(editeur(), { hp: hpFactice() });
    await arrangee(d);
    // A header that overflows until the other create buttons fold, then until it is wide.
    const entete = d.getElementById('entete');
    let large = false;
    Object.defineProperty(entete, 'scrollWidth', { get: () => (large || entete.classList.contains('ent-n3') ? 900 : 1000) });
    Object.defineProperty(entete, 'clientWidth', { get: () => 900 });
    w.coqueEtat('animaux.jqz', false);
    await attendre(50);
    const menu = d.getElementById('menu-pages');
    const autre = d.querySelector('[data-creer="jmh"]');
    assert.equal(autre.parentNode, menu);
    d.getElementById('t-autres-pages').click();
    autre.focus();
    // Fitted again (the name shown changes) while the teacher is in the menu.
    w.coqueEtat('animaux-2.jqz', true);
    await attendre(50);
    assert.deepEqual([autre.parentNode, menu.hidden, d.activeElement], [menu, false, autre]);
    // Room for every button: they leave the menu, which closes.
    large = true;
    w.coqueEtat('a.jqz', true);
    await attendre(50);
    assert.deepEqual([autre.parentNode === menu, menu.hidden], [false, true]);
  });

  test('a hidden button stays hidden in the menu', async () => {
    const { d } = await ouvrir(editeur({ type: 'jspeak', nom: 'VSpeak' }), { hp: hpFactice() });
    await arrangee(d);
    assert.equal(d.getElementById('t-config').hidden, true);
    // Its group shows nothing: no separator of its own in the floating bar.
    assert.deepEqual(ids(d.querySelector('.barre.flottante')), ['t-annuler', 't-retablir', '.sep', 't-enreg', 't-ouvrir', 't-config', '.sep', '.plus']);
  });
});

test('drawer: opening focuses the current editor, Escape closes it and focuses the drawer button', async () => {
  const { d } = await ouvrir(editeur(), { hp: hpFactice() });
  const b = d.getElementById('b-nav');
  b.click();
  assert.ok(d.body.classList.contains('nav-ouverte'));
  assert.equal(d.activeElement, d.querySelector('#nav [aria-current="page"]'));
  const e = new d.defaultView.KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true });
  d.activeElement.dispatchEvent(e);
  assert.ok(!d.body.classList.contains('nav-ouverte'));
  assert.equal(d.activeElement, b);
  assert.ok(e.defaultPrevented);
});
