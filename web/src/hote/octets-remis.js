// The bytes behind a one-time address's answer, inflated by the platform's own stream. Any
// failure (an error status, a body that is not gzip) rejects.
export async function octetsRemis(reponse) {
  if (!reponse.ok) throw new Error(String(reponse.status));
  const lu = new Response(reponse.body.pipeThrough(new DecompressionStream('gzip')));
  return lu.arrayBuffer();
}
