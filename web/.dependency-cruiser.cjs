// The web application's house rules. Floors, from the top: app > voice > messaging > servers, shop >
// core. A floor imports only floors below it; folders (rooms) import each other without loops, and
// a room of another floor or feature only through its index.ts.
const floors = ['app', 'voice', 'messaging', 'servers', 'shop', 'core'];
const below = {
  app: ['voice', 'messaging', 'servers', 'shop', 'core'],
  voice: ['messaging', 'servers', 'core'],
  messaging: ['servers', 'core'],
  servers: ['core'],
  shop: ['core'],
  core: [],
};

const upward = floors.map((floor) => ({
  name: `no-upward-from-${floor}`,
  comment: `${floor}/ imports only from the floors below it: ${below[floor].join(', ') || 'none'}`,
  severity: 'error',
  from: { path: `^web/${floor}/` },
  to: {
    path: `^web/(${floors.join('|')})/`,
    pathNot: [`^web/${floor}/`, ...below[floor].map((lower) => `^web/${lower}/`)],
  },
}));

module.exports = {
  forbidden: [
    ...upward,
    {
      name: 'no-folder-loop',
      comment: 'folders import each other without loops: move the shared piece one floor down',
      severity: 'error',
      scope: 'folder',
      from: { path: '^web/' },
      to: { circular: true },
    },
    {
      name: 'only-through-index',
      comment: "another room's modules are reached only through its index.ts",
      severity: 'error',
      from: { path: `^web/((?:${floors.join('|')})/[^/]+)` },
      to: {
        path: `^web/(?:${floors.join('|')})/[^/]+/`,
        pathNot: ['^web/$1/', `^web/(?:${floors.join('|')})/[^/]+/index\\.tsx?$`],
      },
    },
  ],
  options: {
    doNotFollow: { path: 'node_modules' },
    // Tests and their fixtures stand above what they test; the rules are the application's.
    exclude: { path: ['node_modules', '\\.test\\.tsx?$', '/testing(/|\\.tsx?$)', '^web/test/'] },
    tsPreCompilationDeps: true,
    enhancedResolveOptions: { extensions: ['.ts', '.tsx', '.js'] },
  },
};
