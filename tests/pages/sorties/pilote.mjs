// The host's output commands run by the test driver (pilote_sorties), and the unit tool's
// file access over them, as the program's own bridge gives it to the unit modules.
import { spawn } from 'node:child_process';
import readline from 'node:readline';
import { integrerPlayer } from '../../../web/src/hote/exercices.js';

export function lancerPilote(executable, env) {
  const processus = spawn(executable, [], { env: { ...process.env, ...env }, stdio: ['pipe', 'pipe', 'inherit'] });
  const lignes = readline.createInterface({ input: processus.stdout });
  const attentes = [];
  lignes.on('line', (l) => attentes.shift()?.(JSON.parse(l)));
  // One request at a time: the driver answers in order.
  let file = Promise.resolve();
  const envoyer = (q) => {
    const r = file.then(() => new Promise((ok) => {
      attentes.push(ok);
      processus.stdin.write(JSON.stringify(q) + '\n');
    }));
    file = r.catch(() => {});
    return r;
  };
  return {
    permettre: (chemin) => envoyer({ permettre: chemin }),
    // {ok, texte, boites}; `fichier`/`dossier` answer the dialogs the command opens.
    appeler: (commande, args, reponses = {}) => envoyer({ commande, args, ...reponses }),
    fermer: () => new Promise((ok) => {
      processus.on('exit', ok);
      processus.stdin.end();
    }),
  };
}

// accesUnite over the driver: a refusal is thrown with the host's text, as invoquer does.
export function accesPilote(pilote) {
  const valeur = async (commande, args) => {
    const r = await pilote.appeler(commande, args);
    if (!r.ok) throw r.texte;
    return JSON.parse(r.texte);
  };
  return {
    lire: async (chemin) => new Uint8Array(Buffer.from(await valeur('quellan_lire', { chemin }), 'base64')),
    verifier: (_unite, chemins) => valeur('quellan_verifier', { chemins: [...chemins] }),
    ecrire: (chemin, texte) =>
      valeur('quellan_ecrire', { chemin, contenuB64: Buffer.from(String(texte)).toString('base64'), media: false }),
    copier: (source, destination) => valeur('quellan_copier', { source, destination }),
    mediasCites: (racine, relatifs) => valeur('quellan_medias_cites', { racine, relatifs: [...relatifs] }),
    integrerPlayer,
  };
}
