// The front end's version record: the application version, as in package.json.
export const VERSION = '0.24.0-beta-1';
