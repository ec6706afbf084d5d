import { buildConfig } from './config';

export function App() {
  return (
    <div className="app" data-screen="placeholder">
      <h1 className="brand-name">Velmora</h1>
      <p className="app-version">Velmora {buildConfig.version}</p>
    </div>
  );
}
