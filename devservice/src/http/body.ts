/** The fields of a body its route's schema admitted; a missing body reads as one without fields. */
export const fieldsOf = <T extends object>(body: T | null | undefined): Partial<T> => body ?? {};
