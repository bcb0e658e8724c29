// The program's windows driven with the keyboard: typing into a page's field, its title, the
// save and open dialogs, and its question boxes.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { attendre, attendreQue } from './pilote.mjs';
import { boiteFermeture, fenetreParRole, fenetresTitrees, titre, touches } from '../outils-fenetres.mjs';

const executer = promisify(execFile);

export const titreEst = (id, attendu) => attendreQue(async () => (await titre(id)) === attendu,
  { delai: 30000, message: `titre « ${attendu} »` });

// Real keys typed into the field `selecteur` of the window's page.
export async function taper(id, page, selecteur, texte) {
  await touches(id);
  const champ = `document.querySelector(${JSON.stringify(selecteur)})`;
  await page.evaluer(`(${champ}.focus(), true)`);
  await taperGtk(texte);
  // xdotool returns once the keys are queued: the page may read them later, and a field
  // focused meanwhile would take the rest. A field that rewrites what it gets is left to the
  // caller's own check.
  await attendreQue(() => page.evaluer(`(${champ}.value ?? ${champ}.textContent).endsWith(${JSON.stringify(texte)})`),
    { delai: 30000, message: 'texte tapé' }).catch(() => {});
}

// Types text into the focused GTK field or web view. xdotool types a letter missing from the keyboard map
// ("é") by remapping a spare key for a moment: a busy program may read the key after the map is
// restored and get another letter. Such letters go through GTK's own Ctrl+Shift+U entry
// instead, made of plain keys only.
export async function taperGtk(texte) {
  for (const morceau of texte.match(/[\x20-\x7e]+|[^\x20-\x7e]/gu) ?? []) {
    if (/^[\x20-\x7e]/.test(morceau)) await executer('xdotool', ['type', '--delay', '20', morceau]);
    else await executer('xdotool', ['key', '--delay', '20', 'ctrl+shift+u', ...morceau.codePointAt(0).toString(16), 'space']);
  }
}

// The save or open dialog: the full path typed into its name field (the save dialog's has the
// focus; the open dialog shows its own with Ctrl+L).
// On a loaded machine the field's completion may land between typed letters and spoil the
// path, and Return then leaves the dialog open: the path is typed again, whole, while the
// dialog stays.
export async function dialogueFichier(v, chemin, { ouvrir = false } = {}) {
  const boite = await attendreQue(() => fenetreParRole(v, 'GtkFileChooserDialog'), { delai: 30000, message: 'boîte de fichier' });
  const fermee = async () => !(await fenetreParRole(v, 'GtkFileChooserDialog'));
  for (let essai = 0; essai < 3; essai++) {
    await attendre(300);
    if (essai > 0 && (await fermee())) return;
    if (ouvrir) {
      await touches(boite, 'ctrl+l');
      await attendre(300);
    }
    await touches(boite, 'ctrl+a');
    await taperGtk(chemin);
    // The open dialog's entry may first take Return for its completion list: Return again while
    // the dialog stays.
    for (let entree = 0; entree < 2; entree++) {
      await attendre(500);
      if (await fermee()) return;
      await touches(boite, 'Return');
      if (await attendreQue(fermee, { delai: 5000, message: 'boîte fermée' }).catch(() => false)) return;
    }
  }
  await attendreQue(fermee, { delai: 30000, message: 'boîte fermée' });
}

// A question box of the program (close protocol, autosave offer, confirmation), answered with
// the keyboard.
export const repondre = (v, ...cles) => repondreBoite(v, 'Velmora', ...cles);

// The same for a question whose box the page titled itself.
export async function repondreBoite(v, titreBoite, ...cles) {
  const boite = await attendreQue(() => boiteFermeture(v, titreBoite), { delai: 30000, message: `question « ${titreBoite} »` });
  await attendre(200);
  await touches(boite, ...cles);
  // Another box may stay open behind it: only this one has to go.
  await attendreQue(async () => !(await fenetresTitrees(v.proc.pid, titreBoite)).includes(boite),
    { delai: 30000, message: 'question fermée' });
}

// The texts of the message and question boxes the page asks for, as [member, text] in
// window.__boites; the boxes stay the host's.
export const noterBoites = (page) => page.evaluer(`(() => {
  window.__boites = [];
  for (const nom of ['info', 'confirmer']) {
    const vrai = hp[nom].bind(hp);
    hp[nom] = (texte, ...reste) => (__boites.push([nom, String(texte)]), vrai(texte, ...reste));
  }
  return true;
})()`);

// A real click (X pointer) in the middle of the page element `selecteur` of window `id`.
export async function cliquerX(id, page, selecteur) {
  const [x, y] = await page.evaluer(`(() => {
    const r = document.querySelector(${JSON.stringify(selecteur)}).getBoundingClientRect();
    return [Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2)];
  })()`);
  await executer('xdotool', ['mousemove', '--window', id, String(x), String(y), 'click', '1']);
}

// A real click on window `id` where the box `boite` over it leaves it uncovered: in the
// middle of the widest strip beside, under or over the box (its X window, shadows included).
// Answers where, in the window.
export async function cliquerACoteDe(id, boite) {
  const geometrie = async (w) => {
    const { stdout } = await executer('xdotool', ['getwindowgeometry', '--shell', w]);
    const g = Object.fromEntries(stdout.trim().split('\n').map((l) => l.split('=')).map(([k, x]) => [k, Number(x)]));
    return { x: g.X, y: g.Y, l: g.WIDTH, h: g.HEIGHT };
  };
  const f = await geometrie(id);
  const b = await geometrie(boite);
  const milieu = (debut, fin) => Math.round((debut + fin) / 2);
  const bandes = [
    { large: f.x + f.l - (b.x + b.l), point: () => [milieu(b.x + b.l, f.x + f.l), milieu(f.y, f.y + f.h)] },
    { large: b.x - f.x, point: () => [milieu(f.x, b.x), milieu(f.y, f.y + f.h)] },
    { large: f.y + f.h - (b.y + b.h), point: () => [milieu(f.x, f.x + f.l), milieu(b.y + b.h, f.y + f.h)] },
    { large: b.y - f.y, point: () => [milieu(f.x, f.x + f.l), milieu(f.y, b.y)] },
  ].sort((p, q) => q.large - p.large);
  if (bandes[0].large < 10) throw new Error(`la boîte couvre toute la fenêtre (${JSON.stringify({ f, b })})`);
  const [x, y] = bandes[0].point();
  await executer('xdotool', ['mousemove', '--window', id, String(x - f.x), String(y - f.y), 'click', '1']);
  return [x - f.x, y - f.y];
}

// A page as slow as a loaded machine's: every key it is given costs `ms` of its thread, so
// keys wait in the program's queue while the pointer's events go by their own (0: no more).
export const ralentirFrappe = (page, ms) => page.evaluer(`(() => {
  if (window.__lenteurFrappe === undefined) {
    document.addEventListener('keydown', () => {
      const fin = performance.now() + window.__lenteurFrappe;
      while (performance.now() < fin);
    });
  }
  window.__lenteurFrappe = ${Number(ms)};
  return true;
})()`);
