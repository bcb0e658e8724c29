// The window's secret for sending bytes to the host past the command bridge (preview pages,
// exercises to write): a function that asks it once, and again after a failed request.
import { invoquer } from './invoquer.js';

export function jetonMemorise() {
  let jeton = null;
  return () => {
    jeton ??= invoquer('apercu_jeton').catch((e) => {
      jeton = null;
      throw e;
    });
    return jeton;
  };
}
