// File contents cross the bridge as base64 text.
import { Buffer } from 'buffer';

export function versBase64(octets) {
  if (typeof octets === 'string') return Buffer.from(octets, 'utf8').toString('base64');
  return Buffer.from(octets).toString('base64');
}

export function depuisBase64(texte) {
  return Buffer.from(String(texte), 'base64');
}
