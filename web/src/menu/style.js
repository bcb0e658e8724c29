// Base look of the menu bar, then its look under the visual identity (body.theme-vm). A panel
// shows by its `ouvert` class only, never on the pointer's hover: a menu opened by a click
// closes on Escape wherever the pointer rests.
export const STYLE_BARRE = `
#vm-menu{display:flex;flex:0 0 auto;align-items:stretch;position:relative;z-index:20;background:#d9d3bd;
  border-bottom:1px solid #8a8470;font:14px "Segoe UI",Tahoma,sans-serif;color:#1e1d1b;user-select:none;
  -webkit-user-select:none;padding:0 4px}
#vm-menu .vm-m{position:relative}
#vm-menu .vm-mb{font:inherit;color:inherit;background:transparent;border:0;padding:5px 12px;margin:0;cursor:default;
  border-radius:0;box-shadow:none}
#vm-menu .vm-mb:hover,#vm-menu .vm-m.ouvert>.vm-mb{background:#fffef7}
#vm-menu .vm-mb:focus-visible{outline:2px solid #1a66d2;outline-offset:-2px}
#vm-menu .vm-panel{display:none;position:absolute;left:0;top:100%;min-width:260px;background:#fffef7;
  border:1px solid #8a8470;box-shadow:0 4px 14px rgba(0,0,0,.18);padding:4px 0;z-index:21;text-align:left}
#vm-menu .vm-m.ouvert>.vm-panel{display:block}
#vm-menu .vm-sub{left:100%;top:-5px;min-width:150px}
#vm-menu .vm-has.ouvert>.vm-sub{display:block}
#vm-menu .vm-i{position:relative;display:flex;align-items:center;gap:18px;padding:4px 14px;cursor:default;
  white-space:nowrap;outline:none}
#vm-menu .vm-i:hover,#vm-menu .vm-i:focus,#vm-menu .vm-has.ouvert{background:#fff0c4}
#vm-menu .vm-i:focus{outline:2px solid #1a66d2;outline-offset:-2px}
#vm-menu .vm-l{flex:1 1 auto}
#vm-menu kbd{margin-left:auto;font:12px "Segoe UI",Tahoma,sans-serif;color:#6c6a66;background:none;border:0;padding:0}
#vm-menu .vm-fl{margin-left:auto;color:#6c6a66}
#vm-menu hr{border:0;border-top:1px solid #d9d3bd;margin:4px 0}
#vm-menu .vm-panel.vm-chars{width:230px;min-width:0;box-sizing:border-box;padding:4px;grid-template-columns:repeat(6,1fr);gap:2px}
#vm-menu .vm-has.ouvert>.vm-panel.vm-chars{display:grid}
#vm-menu .vm-chars .vm-i{min-width:30px;box-sizing:border-box;justify-content:center;padding:4px 0;border:1px solid #e3ddc8;
  font-size:15px}
#vm-menu .vm-chars .vm-l{flex:0 0 auto;text-align:center}
#vm-menu .vm-chars .vm-i:focus{outline-offset:-1px}
body.theme-vm #vm-menu{background:var(--vm-surface,#fff);color:var(--vm-text,#1e1d1b);border-bottom:1px solid var(--vm-border,#e9e6e0);
  font-family:"Segoe UI Variable Text","Segoe UI",system-ui,sans-serif;padding:3px 6px}
body.theme-vm #vm-menu .vm-mb{border-radius:6px}
body.theme-vm #vm-menu .vm-mb:hover,body.theme-vm #vm-menu .vm-m.ouvert>.vm-mb{background:#F3EFE8}
html[data-mode="sombre"] body.theme-vm #vm-menu .vm-mb:hover,
html[data-mode="sombre"] body.theme-vm #vm-menu .vm-m.ouvert>.vm-mb{background:#2F3236}
body.theme-vm #vm-menu .vm-panel{background:var(--vm-surface,#fff);border:1px solid var(--vm-border,#e9e6e0);border-radius:11px;
  box-shadow:0 2px 4px rgba(0,0,0,.06),0 12px 32px rgba(0,0,0,.16);padding:5px}
body.theme-vm #vm-menu .vm-i{border-radius:7px}
body.theme-vm #vm-menu .vm-i:hover,body.theme-vm #vm-menu .vm-i:focus,body.theme-vm #vm-menu .vm-has.ouvert{background:var(--vm-primary-soft,#FFF1EA)}
body.theme-vm #vm-menu kbd,body.theme-vm #vm-menu .vm-fl{color:var(--vm-muted,#6c6a66)}
body.theme-vm #vm-menu hr{border-top-color:var(--vm-border,#e9e6e0)}
body.theme-vm #vm-menu .vm-chars .vm-i{border-color:var(--vm-border-ctl,#e3ddc8)}
`;
