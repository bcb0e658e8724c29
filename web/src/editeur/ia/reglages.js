// The assistant's settings panel: the service, the model, the address and the personal key,
// stored through the host at each change; the local model server's state. The key is never
// logged: a failed store is simply ignored.
import { w, trad, membre, element } from '../page.js';
import { ia } from './demande.js';

const $id = (id) => w.document.getElementById(id);

export const MODES = () => [
  ['coller', trad('Coller le prompt (aucun réseau)')],
  ['ollama', trad('Ollama (local)')],
  ['albert', trad('Albert (API du portail)')],
  ['openai', 'OpenAI'],
  ['claude', trad('Claude (Anthropic)')],
  ['gemini', trad('Gemini (Google)')],
  ['mistral', 'Mistral'],
  ['autre', trad('Autre service (adresse à saisir)')],
];

const PAYANT = () => trad('L’utilisation est payante, à votre charge.');

// Mode -> [help under the key field, model placeholder]; none for "coller" and "ollama".
const AIDE_FOURNISSEUR = () => ({
  albert: [trad('Clé à demander sur le portail Albert (réservé aux agents publics).'), 'llama3.1'],
  openai: [`${trad('Clé à créer sur {0} (menu « API keys »).', 'platform.openai.com/api-keys')} ${PAYANT()}`, 'gpt-4o-mini'],
  claude: [`${trad('Clé à créer sur {0} (menu « API keys »).', 'console.anthropic.com')} ${PAYANT()}`, 'claude-haiku-5-5'],
  gemini: [`${trad('Clé à créer sur {0} (menu « Get API key »).', 'aistudio.google.com')} ${trad('Une offre gratuite limitée existe.')}`,
    'gemini-2.5-flash'],
  mistral: [trad('Clé à créer sur {0} (menu « API keys »).', 'console.mistral.ai'), 'mistral-small-latest'],
  autre: [trad('Pour tout service qui accepte le même format qu’OpenAI : indiquez son adresse, votre clé et le nom du modèle.'),
    trad('nom du modèle')],
});

const MODELE_DEFAUT = 'llama3.1';

export function construireReglages() {
  const bloc = element('div', { id: 'ia-reglages-bloc', class: 'ia-large ia-reglages', hidden: '' });
  const mode = element('select', { id: 'ia-mode' });
  for (const [valeur, texte] of MODES()) mode.append(element('option', { value: valeur }, texte));
  const modele = element('input', { type: 'text', id: 'ia-modele', list: 'ia-modeles', placeholder: MODELE_DEFAUT, autocomplete: 'off' });
  const cle = element('input', { type: 'password', id: 'ia-cle', autocomplete: 'off', spellcheck: 'false' });
  const endpointBloc = element('label', { id: 'ia-endpoint-bloc', class: 'ia-champ' },
    trad('Adresse du service (https://…/v1/chat/completions)'));
  endpointBloc.append(element('input', { type: 'text', id: 'ia-endpoint', autocomplete: 'off', spellcheck: 'false',
    placeholder: 'https://api.exemple.org/v1/chat/completions' }));
  const cleBloc = element('div', { id: 'ia-cle-bloc', class: 'ia-champ' });
  const cleEtiquette = element('label', { class: 'ia-champ' },
    trad('Votre clé API personnelle (gardée dans le trousseau de clés de votre session)'));
  cleEtiquette.append(cle);
  cleBloc.append(cleEtiquette,
    element('p', { id: 'ia-cle-fichier', class: 'ia-alerte', hidden: '' },
      trad('Aucun trousseau de clés n’est disponible : la clé est enregistrée en clair dans ia.json, lisible par vous seul.')),
    element('p', { id: 'ia-cle-aide', class: 'ia-aide', hidden: '' }));
  const modeEtiquette = element('label', { class: 'ia-champ' }, trad('Mode'));
  modeEtiquette.append(mode);
  const modeleEtiquette = element('label', { class: 'ia-champ' }, trad('Modèle'));
  modeleEtiquette.append(modele, element('datalist', { id: 'ia-modeles' }));
  bloc.append(modeEtiquette, modeleEtiquette, element('p', { id: 'ia-ollama-aide', class: 'ia-aide', hidden: '' }),
    endpointBloc, cleBloc);
  return bloc;
}

// The rows that the chosen mode needs, with its help and model placeholder.
export function majFournisseur() {
  const mode = $id('ia-mode').value;
  const aide = AIDE_FOURNISSEUR()[mode];
  $id('ia-endpoint-bloc').hidden = mode !== 'autre';
  $id('ia-cle-bloc').hidden = !aide;
  const texteAide = $id('ia-cle-aide');
  texteAide.hidden = !aide;
  texteAide.textContent = aide ? aide[0] : '';
  $id('ia-cle-fichier').hidden = !aide || ia.stockageCle !== 'fichier';
  $id('ia-modele').placeholder = aide ? aide[1] : MODELE_DEFAUT;
}

// "Appeler l’IA" and the series field exist only for a mode that calls a service.
export function majBoutons() {
  const appelle = $id('ia-mode').value !== 'coller';
  $id('ia-appeler').hidden = !appelle;
  $id('ia-serie-bloc').hidden = !appelle;
}

// Stores the whole settings record; the host may refuse (no settings folder): ignored.
export async function enregistrerCfg() {
  const ecrire = membre('iaEcrire');
  if (!ecrire) return;
  const { mode, endpoint, modele, cle, historique } = ia.cfg;
  try {
    await ecrire({ mode, endpoint, modele, cle, historique });
  } catch {
    // The next opening reloads what is stored.
  }
}

export async function sauverReglages() {
  ia.cfg.mode = $id('ia-mode').value;
  ia.cfg.modele = $id('ia-modele').value;
  ia.cfg.cle = $id('ia-cle').value;
  ia.cfg.endpoint = $id('ia-endpoint').value.trim();
  majFournisseur();
  majBoutons();
  await enregistrerCfg();
}

// The local model server: whether it answers and which models it has.
export async function etatOllama() {
  const aide = $id('ia-ollama-aide');
  if ($id('ia-mode').value !== 'ollama') {
    aide.hidden = true;
    return;
  }
  aide.hidden = false;
  aide.textContent = trad('Recherche d’Ollama…');
  const lire = membre('iaOllama');
  const r = lire ? await lire() : { ok: false, modeles: [] };
  const liste = $id('ia-modeles');
  liste.replaceChildren(...r.modeles.map((nom) => element('option', { value: nom })));
  if (!r.ok) {
    aide.textContent = trad('Ollama ne répond pas. Installez-le gratuitement depuis {0}, lancez-le, puis installez un modèle en tapant « ollama pull llama3.1 » dans un terminal ; rouvrez ensuite ces réglages.',
      'https://ollama.com');
  } else if (!r.modeles.length) {
    aide.textContent = trad('Ollama est lancé, mais aucun modèle n’est installé. Tapez « ollama pull llama3.1 » dans un terminal (téléchargement de quelques Go).');
  } else {
    const modele = $id('ia-modele');
    if (modele.value === '') {
      modele.value = r.modeles[0];
      await sauverReglages();
    }
    aide.textContent = trad('Ollama est prêt. Modèles installés : {0}', r.modeles.join(', '));
  }
}

// Opens or closes the panel; opening looks for the local server again.
export function basculerReglages() {
  const bloc = $id('ia-reglages-bloc');
  bloc.hidden = !bloc.hidden;
  if (!bloc.hidden) {
    $id('ia-mode').focus();
    etatOllama();
  }
}

export function brancherReglages() {
  $id('ia-mode').addEventListener('change', async () => {
    await sauverReglages();
    await etatOllama();
  });
  for (const id of ['ia-modele', 'ia-cle', 'ia-endpoint']) $id(id).addEventListener('change', () => sauverReglages());
}

// The fields show the stored record.
export function montrerCfg() {
  const modes = MODES().map(([m]) => m);
  $id('ia-mode').value = modes.includes(ia.cfg.mode) ? ia.cfg.mode : 'coller';
  $id('ia-modele').value = ia.cfg.modele ?? '';
  $id('ia-cle').value = ia.cfg.cle ?? '';
  $id('ia-endpoint').value = ia.cfg.endpoint ?? '';
  majFournisseur();
  $id('ia-reglages-bloc').hidden = true;
}
