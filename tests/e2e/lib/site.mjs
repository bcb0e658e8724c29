// The program's web site in the build under test (manifest/site.json, or the loopback test
// site of test builds), as CMake wrote it beside the build.
import { readFileSync } from 'node:fs';
import path from 'node:path';

export const SITE = readFileSync(path.join(process.env.VM_BUILD ?? path.resolve('build'), 'manifest', 'site.txt'), 'utf8').trim();
