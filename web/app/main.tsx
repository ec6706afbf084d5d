import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../assets/styles/app.css';
import { App } from './App';

const container = document.getElementById('root');
if (!container) throw new Error('The entry document has no #root element');
createRoot(container).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
