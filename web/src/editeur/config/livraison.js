// The mini preview goes through the editor's one preview delivery: the page is served by the
// application from its preview address, its scripts run, and it reaches no host command, no
// editor page and no storage.
import { htmlApercu, poserApercu } from '../apercu.js';

// The preview page of a model, the theme forced dark (true) or light (false); it takes no focus.
export const construireApercu = (modele, sombre) => htmlApercu(modele, sombre, { sansFocus: true });

// Shows `html` in the frame `cadre` (keyed by its data-apercu).
export const livrerApercu = (cadre, html) => poserApercu(cadre, html);
