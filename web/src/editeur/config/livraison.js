// Building a preview page and handing it to a sandboxed frame. The application serves the
// page from its own preview address (host command apercu_deposer), under a policy that lets
// the page's scripts run yet keeps them away from the host, the editor and the storage.
import { w, hp, typePage } from '../page.js';
import { invoquer } from '../../hote/invoquer.js';

// The preview page of a model: the pupil page, the theme forced dark (true), light (false)
// or left to the system, no button taking the focus from the editor.
export async function construireApercu(modele, sombre) {
  let html = String(await hp('apercuHtml', typePage(), modele));
  html = html.replace(/(<button\b[^>]*?)\sautofocus(?:=(?:"[^"]*"|'[^']*'|[^\s>]*))?/gi, '$1');
  if (typeof sombre !== 'boolean') return html;
  const [mis, ote] = sombre ? ['vm-sombre', 'vm-clair'] : ['vm-clair', 'vm-sombre'];
  const script = `<script>(function(){var f=function(){var r=document.documentElement;r.classList.add('${mis}');r.classList.remove('${ote}');};f();addEventListener('load',f);})();</script>`;
  const fin = html.toLowerCase().lastIndexOf('</body>');
  return fin < 0 ? html + script : html.slice(0, fin) + script + html.slice(fin);
}

// Shows `html` in the frame `cadre`; the frame's name in the window is its data-apercu.
// Outside the application (page tests), the page goes into the frame as an inline document.
export async function livrerApercu(cadre, html) {
  if (!w.__vmCadre) {
    cadre.srcdoc = html;
    return;
  }
  const adresse = await invoquer('apercu_deposer', { cadre: cadre.getAttribute('data-apercu'), html });
  if (adresse) cadre.src = adresse;
  else cadre.removeAttribute('src');
}
