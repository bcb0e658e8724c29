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

// Another seeded source (mulberry32), the one the crossword layout tests and benchmarks are
// seeded with: their recorded layouts depend on its sequence.
export function graine(n) {
  let s = n >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
