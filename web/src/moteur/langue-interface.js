// The interface language of the page the engine runs in, when it has one. Apart from the
// pupil languages' module so that a page without the engine (the home page) can read it
// without their configuration files and XML reader.
export function langueInterface() {
  const l = globalThis.VM_LANGUE;
  try {
    return l && typeof l.langue === 'function' ? l.langue() : null;
  } catch {
    return null;
  }
}
