// How much slower than a quiet eight-core machine this run may be (VM_LENTEUR, set by the
// test script from the machine's cores). Every limit a test waits up to is multiplied by it,
// so that a slow or busy machine is not taken for a fault; waits still end as soon as their
// condition holds, so a larger factor costs nothing when all goes well.
export const LENTEUR = Math.max(1, Number(process.env.VM_LENTEUR) || 1);

export const delai = (ms) => Math.round(ms * LENTEUR);

// Playwright's option for a wait of `ms` on a quiet machine.
export const attente = (ms) => ({ timeout: delai(ms) });
