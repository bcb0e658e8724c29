// esbuild settings shared by every page script the build bundles: one self-running browser
// script for the web view's engine, minified, deterministic.
export const OPTIONS_PAQUET = {
  bundle: true,
  format: 'iife',
  platform: 'browser',
  target: ['safari16'],
  minify: true,
  legalComments: 'none',
  charset: 'utf8',
  logLevel: 'warning',
};
