// The desktop's default application for web pages, replaced in a test's own data folder by a
// handler that records every address it is given.
import { chmod, mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { dossiersEssai } from './pilote.mjs';

// Answers the test's folders and `recues()`, the addresses handed to the handler so far. The
// handler is the default for the given media types (web pages unless told otherwise).
export async function avecNavigateurFactice(types = ['text/html']) {
  const dossiers = await dossiersEssai();
  const applications = path.join(dossiers.donnees, 'applications');
  await mkdir(applications, { recursive: true });
  const journal = path.join(dossiers.racine, 'pages-ouvertes');
  const script = path.join(dossiers.racine, 'noter-page');
  await writeFile(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${journal}'\n`);
  await chmod(script, 0o755);
  await writeFile(path.join(applications, 'vm-faux-navigateur.desktop'), [
    '[Desktop Entry]', 'Type=Application', 'Name=Faux navigateur', `Exec=${script} %u`,
    `MimeType=${types.join(';')};`, 'NoDisplay=true', '',
  ].join('\n'));
  const defaut = types.map((t) => `${t}=vm-faux-navigateur.desktop`);
  await writeFile(path.join(applications, 'mimeapps.list'), ['[Default Applications]', ...defaut, ''].join('\n'));
  const recues = async () => {
    try {
      return (await readFile(journal, 'utf8')).split('\n').filter(Boolean);
    } catch {
      return [];
    }
  };
  return { dossiers, recues };
}
