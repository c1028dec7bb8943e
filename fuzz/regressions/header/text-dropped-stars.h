/*!
 * @function{f}
 * *
 */
