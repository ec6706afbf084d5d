import type { Page } from 'playwright-core';
import { SERVICE_URL } from './service.js';

/**
 * Replaces the browser's local storage for the service's origin, then opens the application.
 * Storage is written from a same-origin page that runs no application: an application page would
 * start as the browser's previous user and could write that user's refreshed session back.
 */
export async function openAppWithStorage(page: Page, entries: Record<string, string>): Promise<void> {
  await page.goto(`${SERVICE_URL}/api/v1/client/bootstrap`);
  await page.evaluate((values) => {
    localStorage.clear();
    for (const [key, value] of Object.entries(values)) localStorage.setItem(key, value);
  }, entries);
  await page.goto(`${SERVICE_URL}/`);
}
