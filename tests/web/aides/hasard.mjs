// A seeded source of numbers in [0, 1) (xorshift32) for the worksheet tests, under Node and
// in the browser alike.
export function hasard(graine) {
  let s = (Math.imul(graine >>> 0, 0x9e3779b1) ^ 0x85ebca6b) >>> 0 || 1;
  const suivant = () => {
    s ^= s << 13;
    s >>>= 0;
    s ^= s >>> 17;
    s ^= s << 5;
    s >>>= 0;
    return s / 4294967296;
  };
  // The first draws of a small state are small: they are let go.
  for (let i = 0; i < 8; i++) suivant();
  return suivant;
}
