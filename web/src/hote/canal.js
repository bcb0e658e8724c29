// The page's menu channel: one ordered list of handlers shared by the host's close
// request (__vmMenu), the menu bar and its shortcut keys.
export function creerCanal() {
  const handlers = [];
  return {
    ajouter(handler) {
      // A non-function would break every later dispatch, the host's close request included.
      if (typeof handler === 'function') handlers.push(handler);
    },

    // Calls every handler with the channel name and its arguments, in registration order,
    // without waiting for their asynchronous work. A handler registered meanwhile waits for
    // the next dispatch; a handler that throws ends the dispatch and the exception goes on.
    diffuser(nom, ...args) {
      for (const handler of handlers.slice()) handler(nom, ...args);
    },
  };
}
