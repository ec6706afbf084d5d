import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../assets/styles/app.css';
import { markStartup } from '../core/shell';
import { App } from './App';

// Module bodies run after every module they import: from here on the initial scripts are evaluated.
markStartup('scripts-evaluated');

const container = document.getElementById('root');
if (!container) throw new Error('The entry document has no #root element');
createRoot(container).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
