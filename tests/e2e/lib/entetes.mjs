// Every editor at the sizes the program opens with, in an interface language: one launch
// opens the nine editors on a file each, at 1200×760 then (the eight kinds) at 900×700.
// Nothing of the header passes the window's right edge, the main create button is whole and
// takes a click (its label whole at 1200×760), nothing is narrowed while the header has
// room, the kind's badge and the file name are readable, the window names the file; in
// French, the floating tool bar lies over no field and no grid cell once the work area is
// scrolled to its end; the home window holds ten recent files with every kind's description
// whole.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFile, mkdir, writeFile } from 'node:fs/promises';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Velmora, attendreQue, dossiersEssai } from './pilote.mjs';
import { ouvrirParLesRecents } from './recents.mjs';
import { capture } from './capture.mjs';
import { COUPES_ENTETE } from './entete-coupe.mjs';
import { fenetreParRole, titre, touches } from '../outils-fenetres.mjs';
import { preparerVLine, frise, cartes } from '../../pages/vline-outils.mjs';
import { preparerVMap, carte, pngCarte, QUATRE } from '../../pages/vmap-outils.mjs';
import { preparerVSpeak, exercice } from '../../pages/vspeak-outils.mjs';
import { ecrire as ecrireUnite } from '../../../web/src/moteur/masher/fichiers.js';
import { modeleVide as uniteVide } from '../../../web/src/moteur/masher/modele.js';

const executer = promisify(execFile);
const FIXTURES = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../../shared/fixtures/hotpot');
const ENV = { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1' };
const CAPTURES = process.env.VM_CAPTURES;

// The kinds with a teacher's file from the fixtures; the others get a file written by their
// own writer.
const COPIES = {
  jquiz: 'jquiz/vocabulaire-fr-multiselect-type4.jqz',
  jmatch: 'jmatch/crossfit-es-images-crlf.jmt',
  jcloze: 'jcloze/identifier-fr-html-named-entities.jcl',
  jmix: 'jmix/cable-utp-es-alternates-timer.jmx',
  jcross: 'jcross/metrologie-fr-hyphens-dup-clue.jcw',
};

async function preparerFichiers(dossier) {
  await mkdir(dossier, { recursive: true });
  const fichiers = {};
  for (const [type, source] of Object.entries(COPIES)) {
    fichiers[type] = path.join(dossier, path.basename(source));
    await copyFile(path.join(FIXTURES, source), fichiers[type]);
  }
  const vline = await preparerVLine();
  fichiers.jtl = path.join(dossier, 'revolution-francaise.jtl');
  await writeFile(fichiers.jtl, vline.ecrire(frise({ titre: 'Révolution', evenements: cartes(8) })));
  const vmap = await preparerVMap();
  await writeFile(path.join(dossier, 'carte.png'), pngCarte(400, 300));
  fichiers.jmm = path.join(dossier, 'carte-des-regions.jmt');
  await writeFile(fichiers.jmm, vmap.ecrire(carte({ titre: 'Régions', zones: QUATRE() })));
  const vspeak = await preparerVSpeak();
  fichiers.jspeak = path.join(dossier, 'phrases-a-repeter.jsk');
  await writeFile(fichiers.jspeak, vspeak.ecrire(exercice({ titre: 'Répéter',
    items: ['Good morning', 'How are you?', 'See you tomorrow', 'Thank you very much', 'What time is it?', 'I am fine'] })));
  // A unit of the exercises above, saved as the unit tool saves it (a .jms opens unnamed).
  fichiers.quellan = path.join(dossier, 'unite-de-revision.vmu');
  await writeFile(fichiers.quellan, ecrireUnite({ ...uniteVide(), titre: 'Révision',
    exercices: ['jquiz', 'jcloze', 'jmix'].map((t) => ({ fichier: path.basename(fichiers[t]), titre: '' })) }));
  return fichiers;
}

// What a teacher sees of the header, measured in the page.
const MESURE = `(() => {
  const vw = document.documentElement.clientWidth;
  const vue = (e) => {
    const r = e.getBoundingClientRect();
    return r.width > 0 && r.height > 0 && !e.closest('[hidden]') && getComputedStyle(e).visibility !== 'hidden';
  };
  const nom = (e) => e.id || e.getAttribute('aria-label') || e.textContent.trim().slice(0, 40);
  const entete = document.getElementById('entete');
  const dehors = [...entete.querySelectorAll('button, select, input, label, .qui, .qui b, #coque-fichier')]
    .filter(vue).filter((e) => { const r = e.getBoundingClientRect(); return r.right > vw + 0.5 || r.left < -0.5; })
    .map((e) => nom(e) + ' @' + Math.round(e.getBoundingClientRect().left) + '–' + Math.round(e.getBoundingClientRect().right));
  const p = document.querySelector('button.principal');
  const rp = p.getBoundingClientRect();
  const dessus = document.elementFromPoint(rp.left + rp.width / 2, rp.top + rp.height / 2);
  const badge = entete.querySelector('.qui b');
  const fichier = document.getElementById('coque-fichier');
  const etiquette = p.querySelector('.etiquette') || p;
  // The header's room left unused, and what was narrowed (lists, create buttons) meanwhile.
  const actions = entete.querySelector('.ent-actions');
  const avant = [...entete.children].filter((e) => e !== actions && vue(e)).map((e) => e.getBoundingClientRect().right);
  const libre = Math.round(actions.getBoundingClientRect().left - Math.max(...avant));
  const etroits = [...actions.querySelectorAll('select, [data-creer]')].filter((e) => vue(e) && e.style.maxWidth !== '').map(nom);
  // Every create button: in view with its whole label as its name, or in a menu whose
  // button is in view.
  const creer = [...document.querySelectorAll('[data-creer]')].map((b) => {
    const r = b.getBoundingClientRect();
    const replie = !vue(b) && b.closest('[role="menu"]');
    const bouton = replie && document.querySelector('[aria-controls="' + replie.id + '"]');
    return {
      nom: (b.getAttribute('aria-label') || '') === b.textContent.trim() && (b.title || '').length > 0,
      place: replie ? !!bouton && vue(bouton) && bouton.getBoundingClientRect().right <= vw + 0.5
        : vue(b) && r.left >= -0.5 && r.right <= vw + 0.5,
    };
  });
  return {
    largeur: vw,
    dehors,
    etiquettePrincipale: etiquette.scrollWidth <= etiquette.clientWidth + 1 ? '' : etiquette.textContent,
    libre,
    etroits,
    principal: vue(p) && rp.left >= -0.5 && rp.right <= vw + 0.5 && rp.top >= -0.5 && rp.bottom <= innerHeight + 0.5
      && !!dessus && p.contains(dessus),
    badge: vue(badge) && badge.scrollWidth <= badge.clientWidth + 1 && badge.getBoundingClientRect().width > 20,
    texteBadge: badge.textContent,
    fichier: fichier.textContent,
    fichierLisible: vue(fichier) && (fichier.scrollWidth <= fichier.clientWidth + 1 || fichier.clientWidth >= 60),
    creer,
    coupes: ${COUPES_ENTETE},
  };
})()`;

// The header's file name once the exercise is modified: the modified mark's letters all in
// view, none under an ellipsis or past a box that clips them, and a readable part of the name
// before it (the shown width of each, in pixels).
const MARQUE = `(() => {
  const f = document.getElementById('coque-fichier');
  const marque = T(' — modifié');
  const texte = f.textContent;
  if (!texte.endsWith(marque)) return { texte };
  const noeuds = [];
  const parcours = document.createTreeWalker(f, NodeFilter.SHOW_TEXT);
  for (let n; (n = parcours.nextNode());) noeuds.push(n);
  const position = (i) => {
    for (const n of noeuds) {
      if (i <= n.length) return [n, i];
      i -= n.length;
    }
    return [noeuds[noeuds.length - 1], noeuds[noeuds.length - 1].length];
  };
  // The boxes that clip: the name's own, and each one above it up to the header.
  const clips = [];
  for (let e = noeuds[noeuds.length - 1].parentElement; e && e.id !== 'entete'; e = e.parentElement) {
    if (getComputedStyle(e).overflowX !== 'visible') clips.push(e.getBoundingClientRect());
  }
  clips.push({ left: 0, right: document.documentElement.clientWidth });
  // The width shown of the text from index a to b, and whether all of it shows.
  const vu = (a, b) => {
    const r = document.createRange();
    r.setStart(...position(a));
    r.setEnd(...position(b));
    let largeur = 0, entier = true;
    for (const c of r.getClientRects()) {
      const g = Math.max(c.left, ...clips.map((k) => k.left)), d = Math.min(c.right, ...clips.map((k) => k.right));
      largeur += Math.max(0, d - g);
      if (d < c.right - 0.5 || g > c.left + 0.5) entier = false;
    }
    // An ellipsis drawn in a box hides the text at its end whatever the rectangles say.
    let debut = 0;
    for (const n of noeuds) {
      const e = n.parentElement;
      if (getComputedStyle(e).textOverflow === 'ellipsis' && e.scrollWidth > e.clientWidth + 1
        && debut < b && debut + n.length > a) entier = false;
      debut += n.length;
    }
    return { largeur: Math.round(largeur), entier };
  };
  const nom = texte.length - marque.length;
  return { marque: vu(nom, texte.length).entier, nom: vu(0, nom).largeur };
})()`;

// The floating bar over the work area scrolled to its end: the fields and grid cells under it.
const SOUS_LA_BARRE = `(async () => {
  for (const e of [document.getElementById('travail'), ...document.querySelectorAll('#travail *')]) {
    if (e.scrollHeight > e.clientHeight + 1 && /auto|scroll/.test(getComputedStyle(e).overflowY)) e.scrollTop = e.scrollHeight;
  }
  await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  const barre = document.querySelector('.barre.flottante');
  const b = barre.getBoundingClientRect();
  const champs = [...document.querySelectorAll('#travail input, #travail select, #travail textarea, #travail td, #travail .case, #travail [contenteditable="true"], #travail [contenteditable="plaintext-only"]')];
  return champs.filter((e) => {
    const r = e.getBoundingClientRect();
    if (r.width === 0 || r.height === 0 || e.closest('[hidden]')) return false;
    // Only what is in view can be covered: a field scrolled out of its box is not.
    let boite = e.parentElement;
    let haut = r.top, bas = r.bottom;
    for (; boite && boite !== document.body; boite = boite.parentElement) {
      if (/auto|scroll|hidden/.test(getComputedStyle(boite).overflowY)) {
        const rb = boite.getBoundingClientRect();
        haut = Math.max(haut, rb.top);
        bas = Math.min(bas, rb.bottom);
      }
    }
    if (bas - haut < 1) return false;
    return haut < b.bottom && bas > b.top && r.left < b.right && r.right > b.left;
  }).map((e) => e.id || e.tagName + '.' + e.className);
})()`;

// The cells `selecteur` names in the crossword: how many show whole, inside every box that
// clips them and above the floating bar, and how many there are.
const EN_VUE = (selecteur) => `(() => {
  const cases = [...document.querySelectorAll(${JSON.stringify(selecteur)})];
  const barre = document.querySelector('.barre.flottante').getBoundingClientRect();
  const entieres = cases.filter((e) => {
    const r = e.getBoundingClientRect();
    for (let b = e.parentElement; b && b !== document.body; b = b.parentElement) {
      if (!/auto|scroll|hidden/.test(getComputedStyle(b).overflowY)) continue;
      const rb = b.getBoundingClientRect();
      if (r.top < rb.top - 0.5 || r.bottom > rb.bottom + 0.5) return false;
    }
    return r.top >= 0 && r.bottom <= barre.top + 0.5;
  });
  return [entieres.length, cases.length];
})()`;

// The home window: every control inside it without scrolling the page; the recent files in a
// box of their own that scrolls, itself in view.
const ACCUEIL = `(() => {
  const dedans = (e) => { const r = e.getBoundingClientRect();
    return r.left >= -0.5 && r.top >= -0.5 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5; };
  const vue = (e) => e.getBoundingClientRect().width > 0 && !e.closest('[hidden]');
  const boite = document.getElementById('liste-fichiers-recents');
  const recents = [...document.querySelectorAll('.fichier-recent')];
  return {
    taille: [innerWidth, innerHeight],
    defile: document.scrollingElement.scrollHeight > innerHeight + 1,
    dehors: [...document.querySelectorAll('button, select')].filter(vue).filter((e) => !boite.contains(e) && !dedans(e)).map((e) => e.id),
    recents: recents.length,
    boite: dedans(boite) && boite.clientHeight >= recents[0].offsetHeight,
    // Several rows of files in view, and a scroll bar drawn for the others.
    rangees: boite.clientHeight >= 3 * recents[0].offsetHeight,
    barre: boite.offsetWidth - boite.clientWidth > 0,
    premier: dedans(recents[0]),
    // Each kind's name and description read whole in its tile.
    coupes: [...document.querySelectorAll('button.type b, button.type .desc')].filter((e) => {
      const r = e.getBoundingClientRect(), t = e.closest('button').getBoundingClientRect();
      return e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1
        || r.right > t.right + 0.5 || r.bottom > t.bottom + 0.5 || !dedans(e);
    }).map((e) => e.textContent),
  };
})()`;

// VQuiz with each question type in turn: the page never wider than the window, the work area
// never scrolling sideways, the answers table clear of the properties panel, the type list's
// choice read whole. Answers what is wrong, by type.
const TYPES_VQUIZ = `(async () => {
  const fautes = [];
  for (const valeur of [...document.getElementById('q-type').options].map((o) => o.value)) {
    const avant = document.getElementById('q-type');
    avant.value = valeur;
    avant.dispatchEvent(new Event('change', { bubbles: true }));
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    const liste = document.getElementById('q-type');
    const nom = liste.selectedOptions[0].textContent;
    const travail = document.getElementById('travail');
    const table = document.querySelector('table.reponses-q').getBoundingClientRect();
    const props = document.getElementById('props').getBoundingClientRect();
    if (document.documentElement.scrollWidth > innerWidth + 1) fautes.push(nom + ' : page plus large que la fenêtre');
    if (travail.scrollWidth > travail.clientWidth + 1) fautes.push(nom + ' : la zone de travail défile de côté');
    if (table.right > props.left + 0.5) fautes.push(nom + ' : réponses jusqu’à ' + Math.round(table.right) + ', panneau dès ' + Math.round(props.left));
    if (liste.scrollWidth > liste.clientWidth + 1) fautes.push(nom + ' : liste des types coupée (' + liste.clientWidth + ' px sur ' + liste.scrollWidth + ')');
  }
  return fautes;
})()`;

const ORDRE = ['jquiz', 'jmatch', 'jcloze', 'jmix', 'jcross', 'jmm', 'jtl', 'jspeak', 'quellan'];

async function redimensionner(v, page, id, largeur, hauteur) {
  await executer('xdotool', ['windowsize', id, String(largeur), String(hauteur)]);
  await attendreQue(() => page.evaluer(`innerWidth === ${largeur} && innerHeight === ${hauteur}`), { message: `fenêtre ${largeur}×${hauteur}` });
  // The header settles on the next frames.
  await page.evaluer('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))');
}

function verifier(m, type, langue, taille, fichier) {
  const ou = `${type}, ${langue}, ${taille}`;
  assert.deepEqual(m.dehors, [], `${ou}: au-delà du bord droit`);
  assert.ok(m.principal, `${ou}: le bouton principal n'est pas entier ou cliquable`);
  if (taille === '1200×760') assert.equal(m.etiquettePrincipale, '', `${ou}: le libellé du bouton principal est coupé`);
  assert.deepEqual(m.coupes, [], `${ou}: coupé dans l'en-tête`);
  // A list or create button is narrowed only by the width the header lacks.
  if (m.etroits.length) assert.ok(m.libre <= 16, `${ou}: ${m.etroits.join(', ')} rétréci(s) avec ${m.libre} px libres`);
  assert.ok(m.badge, `${ou}: le badge « ${m.texteBadge} » est coupé`);
  assert.ok(m.fichier.startsWith(path.basename(fichier)), `${ou}: nom de fichier « ${m.fichier} »`);
  assert.ok(m.fichierLisible, `${ou}: le nom du fichier est illisible`);
  m.creer.forEach((c, i) => {
    assert.ok(c.nom, `${ou}: bouton de création ${i} sans son libellé entier pour nom ou sans infobulle`);
    assert.ok(c.place, `${ou}: bouton de création ${i} hors de vue`);
  });
}

function verifierMarque(m, type, langue, taille) {
  const ou = `${type}, ${langue}, ${taille}`;
  assert.equal(m.marque, true, `${ou}: la marque de modification est coupée (${JSON.stringify(m)})`);
  assert.ok(m.nom >= 60, `${ou}: ${m.nom} px du nom de fichier en vue`);
}

export function testerLangues(langues) {
  for (const langue of langues) {
    test(`les neuf éditeurs tiennent dans leur fenêtre (${langue})`, async () => {
      const dossiers = await dossiersEssai();
      const fichiers = await preparerFichiers(path.join(dossiers.racine, 'Classe'));
      await mkdir(path.join(dossiers.config, 'Velmora'), { recursive: true });
      await writeFile(path.join(dossiers.config, 'Velmora', 'langue.txt'), langue);
      const v = await Velmora.lancer({ dossiers, env: ENV });
      try {
        const accueil = await v.page('accueil.html');
        // The interface language the home window keeps for every window.
        await accueil.evaluer(`localStorage.setItem('vm-langue', ${JSON.stringify(langue)})`);
        // The home window with ten recent files, in this language.
        const liste = await Promise.all(ORDRE.concat(['jquiz']).map(async (type, i) => {
          const chemin = i < ORDRE.length ? fichiers[type] : path.join(path.dirname(fichiers.jquiz), 'un-nom-de-fichier-assez-long-pour-la-liste.jqz');
          if (i >= ORDRE.length) await copyFile(fichiers.jquiz, chemin);
          return { chemin, date: new Date(Date.now() - i * 60000).toISOString(), nom: path.basename(chemin), type };
        }));
        await writeFile(path.join(v.dossiers.config, 'Velmora', 'fichiers-recents.json'), JSON.stringify(liste, null, 2));
        await accueil.declencher('setTimeout(() => location.reload(), 50)');
        const recharge = await v.page('accueil.html');
        await attendreQue(() => recharge.evaluer(`document.querySelectorAll('.fichier-recent').length === 10
          && document.documentElement.lang === ${JSON.stringify(langue)}`), { message: 'dix fichiers récents' });
        const m = await recharge.evaluer(ACCUEIL);
        if (CAPTURES) await capture(recharge, path.join(CAPTURES, `accueil-10-recents-${langue}.png`));
        assert.deepEqual(m, { taille: [560, 690], defile: false, dehors: [], recents: 10, boite: true, rangees: true, barre: true, premier: true,
          coupes: [] }, langue);
        for (const [n, type] of ORDRE.entries()) {
          await ouvrirParLesRecents(v, accueil, fichiers[type], type);
          const id = await attendreQue(() => fenetreParRole(v, `vm-${n}`), { message: `fenêtre de ${type}` });
          const page = await v.page(`editeur-${type}.html`);
          await attendreQue(() => page.evaluer(`document.body.classList.contains('avec-flottant')
            && document.getElementById('coque-fichier').textContent.startsWith(${JSON.stringify(path.basename(fichiers[type]))})
            && document.documentElement.lang === ${JSON.stringify(langue)}`), { message: `${type} prêt` });
          await page.evaluer('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))');
          verifier(await page.evaluer(MESURE), type, langue, '1200×760', fichiers[type]);
          if (CAPTURES && (langue === 'fr' || langue === 'de')) await capture(page, path.join(CAPTURES, `${type}-${langue}.png`));
          if (langue === 'fr') {
            assert.deepEqual(await page.evaluer(SOUS_LA_BARRE), [], `${type}: sous la barre flottante`);
            if (type === 'jcross') {
              // The 20×20 crossword's last row can be brought into view above the bar.
              assert.deepEqual(await page.evaluer(EN_VUE('#grille tr:last-child input.case')), [20, 20], 'dernière rangée de la grille');
              // From the top, the arrow keys down to the last row bring each cell they reach
              // into view: the cell typed in never stays under the bar or below the window.
              await page.evaluer(`(() => { for (const e of [document.getElementById('travail'), ...document.querySelectorAll('#travail *')])
                e.scrollTop = 0; document.getElementById('g-0-3').focus(); return true; })()`);
              await touches(id, ...Array(19).fill('Down'));
              await attendreQue(() => page.evaluer(`document.activeElement.id === 'g-19-3'`), { message: 'dernière rangée au clavier' });
              await page.evaluer('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))');
              assert.deepEqual(await page.evaluer(EN_VUE('#grille input.case:focus')), [1, 1], 'case atteinte au clavier');
            }
          }
          // Every window names its file in the task bar, the unit tool's too.
          if (type === 'quellan') assert.equal(await titre(id), `The Quellan - ${path.basename(fichiers[type])}`);
          else assert.equal(await titre(id), `${await page.evaluer('NOM')} — ${path.basename(fichiers[type])} — Velmora`);
          // Modified: the mark reads whole after the file name.
          await page.evaluer(`(() => { const t = document.getElementById('titre');
            t.value += ' !'; t.dispatchEvent(new Event('input', { bubbles: true })); return true; })()`);
          await attendreQue(() => page.evaluer(`document.getElementById('coque-fichier').textContent.endsWith(T(' — modifié'))`),
            { message: `${type} modifié` });
          await page.evaluer('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))');
          verifierMarque(await page.evaluer(MARQUE), type, langue, '1200×760');
          // Modified already: VQuiz's question types tried in turn.
          if (type === 'jquiz') {
            assert.deepEqual(await page.evaluer(TYPES_VQUIZ), [], `VQuiz, ${langue}, 1200×760`);
            if (CAPTURES && (langue === 'fr' || langue === 'de')) await capture(page, path.join(CAPTURES, `jquiz-types-${langue}.png`));
          }
          if (type !== 'quellan') {
            await redimensionner(v, page, id, 900, 700);
            verifier(await page.evaluer(MESURE), type, langue, '900×700', fichiers[type]);
            verifierMarque(await page.evaluer(MARQUE), type, langue, '900×700');
            if (CAPTURES && langue === 'de') await capture(page, path.join(CAPTURES, `${type}-${langue}-900.png`));
          }
        }
      } finally {
        await v.arreter();
      }
    });
  }
}
