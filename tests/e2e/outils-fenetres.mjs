// Helpers of the window tests: X windows by label (WM_WINDOW_ROLE) and by title, and keys.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { attente } from '../lenteur.mjs';

const executer = promisify(execFile);

async function fenetresVisibles(v) {
  try {
    const { stdout } = await executer('xdotool', ['search', '--onlyvisible', '--pid', String(v.proc.pid), '--name', '']);
    return stdout.split('\n').filter(Boolean);
  } catch {
    return [];
  }
}

export async function role(id) {
  try {
    const { stdout } = await executer('xprop', ['-id', id, 'WM_WINDOW_ROLE']);
    const m = /= "(.*)"/.exec(stdout);
    return m ? m[1] : null;
  } catch {
    return null;
  }
}

// A tooltip, menu or other short-lived popup window (a window gone meanwhile counts as one).
async function surgissante(id) {
  try {
    const { stdout } = await executer('xprop', ['-id', id, '_NET_WM_WINDOW_TYPE']);
    return /_NET_WM_WINDOW_TYPE_(TOOLTIP|POPUP_MENU|DROPDOWN_MENU|MENU|COMBO|NOTIFICATION|DND)\b/.test(stdout);
  } catch {
    return true;
  }
}

// The window labelled `etiquette`, or null (so it can be awaited with attendreQue).
export async function fenetreParRole(v, etiquette) {
  for (const id of await fenetresVisibles(v)) if ((await role(id)) === etiquette) return id;
  return null;
}

export async function titre(id) {
  const { stdout } = await executer('xdotool', ['getwindowname', id]);
  return stdout.replace(/\n$/, '');
}

export async function touches(id, ...sequence) {
  await executer('xdotool', ['windowactivate', '--sync', id]).catch(() => {});
  await executer('xdotool', ['windowfocus', '--sync', id]).catch(() => {});
  for (const t of sequence) await executer('xdotool', ['key', '--clearmodifiers', t]);
}

// The visible windows of the process titled `titreBoite` (xdotool joins its conditions with "or"
// unless told --all).
export async function fenetresTitrees(pid, titreBoite) {
  try {
    const { stdout } = await executer('xdotool', ['search', '--all', '--onlyvisible', '--pid', String(pid), '--name', `^${titreBoite}$`],
      attente(60000));
    return stdout.split('\n').filter(Boolean);
  } catch {
    return [];
  }
}

// The close question of the program: a window titled "Velmora" (or the title a question was
// given) that is none of its labelled windows. With several open, the newest: X hands a
// client its window ids in increasing order.
// GTK titles its tooltips and menus with the program's name too: a tooltip over the button
// just clicked can show after the box and be newer than it.
export async function boiteFermeture(v, titreBoite = 'Velmora') {
  const boites = [];
  for (const id of await fenetresTitrees(v.proc.pid, titreBoite)) if ((await role(id)) === null && !(await surgissante(id))) boites.push(id);
  return boites.sort((a, b) => Number(b) - Number(a))[0] ?? null;
}
