// Sends one named command to the host. Rejects with the host's error text itself.
export function invoquer(nom, args = {}) {
  const cadre = typeof window !== 'undefined' ? window.__vmCadre : undefined;
  if (!cadre) return Promise.reject(`Velmora n'est pas disponible : commande ${nom} impossible.`);
  return cadre.invoquer(nom, args).catch((e) => {
    throw typeof e === 'string' ? e : e && e.message !== undefined ? e.message : String(e);
  });
}
