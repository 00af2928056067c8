-- Storage of the demo tracker behind the MantisConnect service.
-- Dates are kept as ISO 8601 texts in UTC ("2026-01-02T03:04:05Z").

CREATE TABLE users (
    id            INTEGER PRIMARY KEY,
    username      TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    real_name     TEXT NOT NULL DEFAULT '',
    email         TEXT NOT NULL DEFAULT '',
    access_level  INTEGER NOT NULL DEFAULT 25,
    enabled       INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE projects (
    id             INTEGER PRIMARY KEY,
    parent_id      INTEGER REFERENCES projects(id) ON DELETE SET NULL,
    name           TEXT NOT NULL UNIQUE,
    status         INTEGER NOT NULL DEFAULT 10,
    enabled        INTEGER NOT NULL DEFAULT 1,
    view_state     INTEGER NOT NULL DEFAULT 10,
    access_min     INTEGER NOT NULL DEFAULT 10,
    file_path      TEXT NOT NULL DEFAULT '',
    description    TEXT NOT NULL DEFAULT '',
    inherit_global INTEGER NOT NULL DEFAULT 1
);

-- Per-project access levels that override a user's global level.
CREATE TABLE project_users (
    project_id   INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
    user_id      INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    access_level INTEGER NOT NULL,
    PRIMARY KEY (project_id, user_id)
);

CREATE TABLE categories (
    id         INTEGER PRIMARY KEY,
    project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
    name       TEXT NOT NULL,
    user_id    INTEGER NOT NULL DEFAULT 0,
    UNIQUE (project_id, name)
);

CREATE TABLE versions (
    id          INTEGER PRIMARY KEY,
    project_id  INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
    name        TEXT NOT NULL,
    description TEXT NOT NULL DEFAULT '',
    released    INTEGER NOT NULL DEFAULT 0,
    obsolete    INTEGER NOT NULL DEFAULT 0,
    date_order  TEXT NOT NULL,
    UNIQUE (project_id, name)
);

CREATE TABLE custom_fields (
    id               INTEGER PRIMARY KEY,
    name             TEXT NOT NULL UNIQUE,
    type             INTEGER NOT NULL DEFAULT 0,
    possible_values  TEXT NOT NULL DEFAULT '',
    default_value    TEXT NOT NULL DEFAULT '',
    valid_regexp     TEXT NOT NULL DEFAULT '',
    access_level_r   INTEGER NOT NULL DEFAULT 10,
    access_level_rw  INTEGER NOT NULL DEFAULT 25,
    length_min       INTEGER NOT NULL DEFAULT 0,
    length_max       INTEGER NOT NULL DEFAULT 0,
    advanced         INTEGER NOT NULL DEFAULT 0,
    display_report   INTEGER NOT NULL DEFAULT 1,
    display_update   INTEGER NOT NULL DEFAULT 1,
    display_resolved INTEGER NOT NULL DEFAULT 0,
    display_closed   INTEGER NOT NULL DEFAULT 0,
    require_report   INTEGER NOT NULL DEFAULT 0,
    require_update   INTEGER NOT NULL DEFAULT 0,
    require_resolved INTEGER NOT NULL DEFAULT 0,
    require_closed   INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE custom_field_projects (
    field_id   INTEGER NOT NULL REFERENCES custom_fields(id) ON DELETE CASCADE,
    project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
    sequence   INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (field_id, project_id)
);

CREATE TABLE issues (
    id                     INTEGER PRIMARY KEY,
    project_id             INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
    reporter_id            INTEGER NOT NULL,
    handler_id             INTEGER NOT NULL DEFAULT 0,
    view_state             INTEGER NOT NULL DEFAULT 10,
    category               TEXT NOT NULL DEFAULT '',
    priority               INTEGER NOT NULL DEFAULT 30,
    severity               INTEGER NOT NULL DEFAULT 50,
    status                 INTEGER NOT NULL DEFAULT 10,
    reproducibility        INTEGER NOT NULL DEFAULT 70,
    projection             INTEGER NOT NULL DEFAULT 10,
    eta                    INTEGER NOT NULL DEFAULT 10,
    resolution             INTEGER NOT NULL DEFAULT 10,
    summary                TEXT NOT NULL,
    version                TEXT NOT NULL DEFAULT '',
    build                  TEXT NOT NULL DEFAULT '',
    platform               TEXT NOT NULL DEFAULT '',
    os                     TEXT NOT NULL DEFAULT '',
    os_build               TEXT NOT NULL DEFAULT '',
    fixed_in_version       TEXT NOT NULL DEFAULT '',
    target_version         TEXT NOT NULL DEFAULT '',
    description            TEXT NOT NULL DEFAULT '',
    steps_to_reproduce     TEXT NOT NULL DEFAULT '',
    additional_information TEXT NOT NULL DEFAULT '',
    sponsorship_total      INTEGER NOT NULL DEFAULT 0,
    sticky                 INTEGER NOT NULL DEFAULT 0,
    date_submitted         TEXT NOT NULL,
    last_updated           TEXT NOT NULL,
    due_date               TEXT
);

CREATE TABLE notes (
    id             INTEGER PRIMARY KEY,
    issue_id       INTEGER NOT NULL REFERENCES issues(id) ON DELETE CASCADE,
    reporter_id    INTEGER NOT NULL,
    text           TEXT NOT NULL,
    view_state     INTEGER NOT NULL DEFAULT 10,
    date_submitted TEXT NOT NULL,
    last_modified  TEXT NOT NULL,
    time_tracking  INTEGER NOT NULL DEFAULT 0,
    note_type      INTEGER NOT NULL DEFAULT 0,
    note_attr      TEXT NOT NULL DEFAULT ''
);

CREATE TABLE issue_files (
    id             INTEGER PRIMARY KEY,
    issue_id       INTEGER NOT NULL REFERENCES issues(id) ON DELETE CASCADE,
    filename       TEXT NOT NULL,
    content_type   TEXT NOT NULL DEFAULT 'application/octet-stream',
    size           INTEGER NOT NULL,
    date_submitted TEXT NOT NULL,
    user_id        INTEGER NOT NULL,
    content        BLOB NOT NULL
);

CREATE TABLE project_files (
    id             INTEGER PRIMARY KEY,
    project_id     INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
    filename       TEXT NOT NULL,
    title          TEXT NOT NULL DEFAULT '',
    description    TEXT NOT NULL DEFAULT '',
    content_type   TEXT NOT NULL DEFAULT 'application/octet-stream',
    size           INTEGER NOT NULL,
    date_submitted TEXT NOT NULL,
    user_id        INTEGER NOT NULL,
    content        BLOB NOT NULL
);

-- A relationship is stored once, from source to destination; the other
-- issue sees it with the reverse type.
CREATE TABLE relationships (
    id             INTEGER PRIMARY KEY,
    source_id      INTEGER NOT NULL REFERENCES issues(id) ON DELETE CASCADE,
    destination_id INTEGER NOT NULL REFERENCES issues(id) ON DELETE CASCADE,
    type           INTEGER NOT NULL
);

CREATE TABLE monitors (
    issue_id INTEGER NOT NULL REFERENCES issues(id) ON DELETE CASCADE,
    user_id  INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    PRIMARY KEY (issue_id, user_id)
);

CREATE TABLE custom_field_values (
    field_id INTEGER NOT NULL REFERENCES custom_fields(id) ON DELETE CASCADE,
    issue_id INTEGER NOT NULL REFERENCES issues(id) ON DELETE CASCADE,
    value    TEXT NOT NULL,
    PRIMARY KEY (field_id, issue_id)
);

CREATE TABLE tags (
    id           INTEGER PRIMARY KEY,
    user_id      INTEGER NOT NULL,
    name         TEXT NOT NULL UNIQUE,
    description  TEXT NOT NULL DEFAULT '',
    date_created TEXT NOT NULL,
    date_updated TEXT NOT NULL
);

CREATE TABLE issue_tags (
    issue_id      INTEGER NOT NULL REFERENCES issues(id) ON DELETE CASCADE,
    tag_id        INTEGER NOT NULL REFERENCES tags(id) ON DELETE CASCADE,
    user_id       INTEGER NOT NULL,
    date_attached TEXT NOT NULL,
    PRIMARY KEY (issue_id, tag_id)
);

CREATE TABLE filters (
    id            INTEGER PRIMARY KEY,
    user_id       INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    project_id    INTEGER NOT NULL DEFAULT 0,
    is_public     INTEGER NOT NULL DEFAULT 0,
    name          TEXT NOT NULL,
    filter_string TEXT NOT NULL
);

CREATE TABLE profiles (
    id          INTEGER PRIMARY KEY,
    user_id     INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    platform    TEXT NOT NULL DEFAULT '',
    os          TEXT NOT NULL DEFAULT '',
    os_build    TEXT NOT NULL DEFAULT '',
    description TEXT NOT NULL DEFAULT ''
);

-- Preferences a user has set; anything absent falls back to the defaults
-- in UserPrefs. project_id 0 is the user's preference for all projects.
CREATE TABLE user_prefs (
    user_id    INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    project_id INTEGER NOT NULL DEFAULT 0,
    name       TEXT NOT NULL,
    value      TEXT NOT NULL,
    PRIMARY KEY (user_id, project_id, name)
);

-- The change log of each issue, oldest first. `date` is Unix seconds;
-- `field` names the column (or custom field) of a field change and is empty
-- for the other events; the values are raw texts (ids, not names). The event
-- codes are listed in History.
CREATE TABLE history (
    id        INTEGER PRIMARY KEY,
    issue_id  INTEGER NOT NULL REFERENCES issues(id) ON DELETE CASCADE,
    user_id   INTEGER NOT NULL,
    date      INTEGER NOT NULL,
    field     TEXT NOT NULL DEFAULT '',
    type      INTEGER NOT NULL,
    old_value TEXT NOT NULL DEFAULT '',
    new_value TEXT NOT NULL DEFAULT ''
);

-- Lookups by issue, by project and by user stay fast on large projects.
CREATE INDEX issues_project ON issues (project_id);
CREATE INDEX issues_handler ON issues (handler_id);
CREATE INDEX issues_reporter ON issues (reporter_id);
CREATE INDEX notes_issue ON notes (issue_id);
CREATE INDEX notes_reporter ON notes (reporter_id);
CREATE INDEX issue_files_issue ON issue_files (issue_id);
CREATE INDEX relationships_source ON relationships (source_id);
CREATE INDEX relationships_destination ON relationships (destination_id);
CREATE INDEX monitors_user ON monitors (user_id);
CREATE INDEX issue_tags_tag ON issue_tags (tag_id);
CREATE INDEX custom_field_values_issue ON custom_field_values (issue_id);
CREATE INDEX history_issue ON history (issue_id, date);
