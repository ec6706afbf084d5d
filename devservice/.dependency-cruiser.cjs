// The service's floors: `db/` (storage) and `http/` (the web framework's glue) serve every domain and
// know none; the domains may lean on one another, but never in a loop. The app's root files (app.ts,
// context.ts, schemaUpgrades.ts) compose the domains.
/** @type {import('dependency-cruiser').IConfiguration} */
module.exports = {
  forbidden: [
    {
      name: 'no-loop-between-folders',
      comment: 'Two folders that import each other, directly or round a loop, are one room in two places.',
      severity: 'error',
      scope: 'folder',
      from: { path: '^src/[^/]+' },
      to: { circular: true },
    },
    {
      name: 'floor-imports-no-domain',
      comment: 'db/ and http/ are the floor every domain stands on: they import no domain and no app file.',
      severity: 'error',
      from: { path: '^src/(db|http)/' },
      to: { path: '^src/', pathNot: ['^src/(db|http)/', '^src/config\\.ts$'] },
    },
  ],
  options: {
    doNotFollow: { path: 'node_modules' },
    exclude: { path: '(^|/)node_modules/' },
    tsPreCompilationDeps: true,
    tsConfig: { fileName: 'tsconfig.json' },
    enhancedResolveOptions: { extensions: ['.ts', '.js'] },
  },
};
