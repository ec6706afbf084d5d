// Welcome texts name the person they greet through placeholders such as "{user}" or "{ ник }".
import type { RenderOptions } from '../renderer';

const PLACEHOLDER = /\{\s*(?:user|username|name|ник|никнейм|nickname)\s*\}/giu;

/** The id the placeholders become, so that the renderer draws the person as a mention. */
export const WELCOMED_PERSON_ID = 'velmora-welcomed-person';

export interface WelcomedPerson {
  name: string;
  color: string | null;
}

/** The text with every placeholder turned into a mention token of the welcomed person. */
export function withPersonMentions(text: string): string {
  return text.replace(PLACEHOLDER, `<@${WELCOMED_PERSON_ID}>`);
}

/** The row options, with the welcomed person's mention drawn in their name and colour. */
export function welcomeRenderOptions(base: RenderOptions, person: WelcomedPerson): RenderOptions {
  return {
    ...base,
    resolveMention: (userId) =>
      userId === WELCOMED_PERSON_ID
        ? { name: person.name, color: person.color }
        : base.resolveMention?.(userId),
  };
}
