// The real program in one interface language, from its first window: the language file the
// host reads at start, then the pages' own choice (shared by every window of the program).
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { Velmora, attendreQue } from './pilote.mjs';

export async function lancerEnLangue(code, { dossiers, env = {} }) {
  await mkdir(path.join(dossiers.config, 'Velmora'), { recursive: true });
  await writeFile(path.join(dossiers.config, 'Velmora', 'langue.txt'), code);
  const v = await Velmora.lancer({ dossiers, env: { GSETTINGS_BACKEND: 'memory', NO_AT_BRIDGE: '1', ...env } });
  const accueil = await v.page('accueil.html');
  await accueil.evaluer(`(localStorage.setItem('vm-langue', ${JSON.stringify(code)}), true)`);
  // The reload may take the evaluation's answer with it.
  await accueil.evaluer('(setTimeout(() => location.reload(), 0), true)').catch(() => {});
  await attendreQue(() => accueil.evaluer(`document.readyState === 'complete' && !!window.hp && VM_LANGUE.langue() === ${JSON.stringify(code)}`),
    { message: `accueil en ${code}` });
  await attendreQue(() => accueil.evaluer(`document.querySelectorAll('#b-manuel svg').length > 0`), { message: 'accueil prêt' });
  return { v, accueil };
}
