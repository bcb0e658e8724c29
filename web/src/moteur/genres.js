// Every exercise kind, each registering itself in TYPES as its module loads: imported by
// each script that builds pages (the editors' host script and the preview builder).
import './jquiz/index.js';
import './jcloze/index.js';
import './jtl/index.js';
import './jcross/index.js';
import './jmatch/index.js';
import './jmix/index.js';
import './jmm/index.js';
import './jspeak/index.js';
