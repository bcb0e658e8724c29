// The map's picture as a worksheet prints it: each zone drawn as a red box with its number,
// in the order of the list given, so that the numbers follow that version's key.
import { w } from '../../editeur/page.js';

function charger(dataUrl) {
  return new Promise((resoudre) => {
    const img = new w.Image();
    img.onload = () => resoudre(img);
    img.onerror = () => resoudre(null);
    img.src = dataUrl;
  });
}

// image: {dataUrl, w, h}; answers a PNG data address, or null without a readable picture.
export async function imageAnnotee(image, zones) {
  if (!image || !image.dataUrl) return null;
  const img = await charger(image.dataUrl);
  if (!img) return null;
  const canvas = w.document.createElement('canvas');
  canvas.width = Math.round(Number(image.w)) || img.naturalWidth;
  canvas.height = Math.round(Number(image.h)) || img.naturalHeight;
  const ctx = canvas.getContext('2d');
  ctx.drawImage(img, 0, 0, canvas.width, canvas.height);
  const trait = Math.max(2, Math.round(canvas.width / 256));
  const taille = Math.max(14, Math.round(canvas.width / 24));
  zones.forEach((z, i) => {
    const x = Math.min(z.x1, z.x2);
    const y = Math.min(z.y1, z.y2);
    ctx.strokeStyle = '#d02b2b';
    ctx.lineWidth = trait;
    ctx.strokeRect(x, y, Math.abs(z.x2 - z.x1), Math.abs(z.y2 - z.y1));
    const numero = String(i + 1);
    ctx.font = `bold ${taille}px sans-serif`;
    ctx.fillStyle = 'rgba(0,0,0,0.65)';
    ctx.fillRect(x + 2, y + 2, ctx.measureText(numero).width + taille * 0.5, taille * 1.4);
    ctx.fillStyle = '#fff';
    ctx.fillText(numero, x + 2 + taille * 0.25, y + 2 + taille * 1.1);
  });
  return canvas.toDataURL('image/png');
}
